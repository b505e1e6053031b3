// Every board model, one line per iNES mapper number: BOARD(mapper, maker)
// names make_<maker>, defined in boards/<maker>.cpp. A model that serves
// several numbers is listed once for each of them.
// No include guard: the includer defines BOARD to pick what each line becomes.
BOARD(0, nrom)
BOARD(1, mmc1)
BOARD(2, uxrom)
BOARD(3, cnrom)
BOARD(4, mmc3)
BOARD(5, mmc5)
BOARD(7, axrom)
BOARD(9, mmc2)
BOARD(10, mmc4)
BOARD(19, namco163)
BOARD(210, namco163)
