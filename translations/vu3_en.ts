<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>TabDialog</name>
    <message>
        <source>RA Vuzudo 3.0 build - </source>
        <translation>RA Vuzudo 3.0 build - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>Dump</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>Read RAM</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>Write RAM</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>Show cartridge information!</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>Dump ROM from the cartridge!</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>Read SRAM from the cartridge!</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>Flash ROM to a writeable cartridge!</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>Write SRAM to the cartridge!</translation>
    </message>
    <message>
        <source>Harvo Driver Series for FC/NES 3.0 started.</source>
        <translation>Harvo Driver Series for FC/NES 3.0 started.</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;Operation failed.</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;Success!</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>A transfer is still running. If you quit now it is stopped part way: no result file is written, and a flash or save write left half done leaves the cartridge with incomplete data that you will have to write again.
Quit anyway?</source>
        <translation>A transfer is still running. If you quit now it is stopped part way: no result file is written, and a flash or save write left half done leaves the cartridge with incomplete data that you will have to write again.
Quit anyway?</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>Mapper script not found:</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>Please set the RAM SIZE first.</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>Read ROM to...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>Read SRAM to...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES Save (*.sav)</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>Choose a ROM file</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROM Files (*.nes)</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>Choose a save file</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES Save Files (*.sav)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>Reading data from ROM to file:</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>Reading save to file:</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>Writing ROM to cartridge from file:</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>Writing save to cartridge from file:</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>The ROM file is too short to hold an iNES header.</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>ROM file format not supported (no iNES header).</translation>
    </message>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>No dumper volume was found. Plug the dumper in and wait until its drive appears; if your system mounts it where the tool does not look, set the environment variable VU3_DUMPER to the folder where its volume is mounted and start the tool again.</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>The dumper could not be initialised.</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>The cartridge could not be read.</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>The cartridge does not read the same twice; take it out and plug it in again.</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>Found a blank cartridge.</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>It may also be broken, or no cartridge is inserted.</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>This cartridge is not in the built-in database.</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>Set its settings by hand, then dump.</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>Debug information: </translation>
    </message>
    <message>
        <source>--Cartridge information--</source>
        <translation>--Cartridge information--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>Title: </translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>Publisher: </translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>Year: </translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRG Size: </translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR Size: </translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1</source>
        <translation>Other cartridges have the same key, so the settings may need a change: %1</translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1 and %2 more</source>
        <translation>Other cartridges have the same key, so the settings may need a change: %1 and %2 more</translation>
    </message>
    <message>
        <source>This cartridge uses mapper %1, which MMC TYPE cannot select: MMC TYPE stays as it was.</source>
        <translation>This cartridge uses mapper %1, which MMC TYPE cannot select: MMC TYPE stays as it was.</translation>
    </message>
    <message>
        <source>There is no mapper script for mapper %1 (mapper/%1.nut): Dump, Read RAM, Write RAM and FLASH cannot run for this cartridge.</source>
        <translation>There is no mapper script for mapper %1 (mapper/%1.nut): Dump, Read RAM, Write RAM and FLASH cannot run for this cartridge.</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, but RAM SIZE is %3 bytes: choose a save file of that size, or set RAM SIZE to the size of the file.</source>
        <translation>%1 holds %2 bytes, but RAM SIZE is %3 bytes: choose a save file of that size, or set RAM SIZE to the size of the file.</translation>
    </message>
    <message>
        <source>FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, CHR %4 KB)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, CHR %4 KB)

Whatever the cartridge holds now is lost. Erase it?</translation>
    </message>
    <message>
        <source>FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, no CHR)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, no CHR)

Whatever the cartridge holds now is lost. Erase it?</translation>
    </message>
    <message>
        <source>Erase the cartridge?</source>
        <translation>Erase the cartridge?</translation>
    </message>
    <message>
        <source>FLASH not started: nothing was erased.</source>
        <translation>FLASH not started: nothing was erased.</translation>
    </message>
    <message>
        <source>View image…</source>
        <translation>View image…</translation>
    </message>
    <message>
        <source>Show the CHR of a ROM image as tiles and check the image!</source>
        <translation>Show the CHR of a ROM image as tiles and check the image!</translation>
    </message>
    <message>
        <source>View ROM image...</source>
        <translation>View ROM image...</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>Viewing image:</source>
        <translation>Viewing image:</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMC TYPE:</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>MIR TYPE:</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRG SIZE:</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHR SIZE:</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAM SIZE:</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>Enable old NES adapter support</translation>
    </message>
    <message>
        <source>Read twice and compare</source>
        <translation>Read twice and compare</translation>
    </message>
    <message>
        <source>Dump and Read RAM read the cartridge twice and fail when the reads differ.</source>
        <translation>Dump and Read RAM read the cartridge twice and fail when the reads differ.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Press &quot;Update Firmware&quot; to update firmware.</source>
        <translation>Press &quot;Update Firmware&quot; to update firmware.</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>Starting update firmware , pelase wait...</source>
        <translation>Starting the firmware update, please wait...</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;Operation failed.</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;Success!</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>Update firmware successful.</source>
        <translation>Firmware update successful.</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Harvo Cartridge Driver/Dumper</source>
        <translation>Harvo Cartridge Driver/Dumper</translation>
    </message>
    <message>
        <source>* Script engine: a Squirrel 3.1 compatible script engine written for this tool.
  The Squirrel language was designed by Alberto Demichelis.
* GUI library: Qt %1
  Copyright (C) The Qt Company Ltd. and other contributors, used under the GNU LGPL version 3.</source>
        <translation>* Script engine: a Squirrel 3.1 compatible script engine written for this tool.
  The Squirrel language was designed by Alberto Demichelis.
* GUI library: Qt %1
  Copyright (C) The Qt Company Ltd. and other contributors, used under the GNU LGPL version 3.</translation>
    </message>
    <message>
        <source>FC Cartridge Dumper</source>
        <translation>FC Cartridge Dumper</translation>
    </message>
    <message>
        <source>Copyright (C) %1
%2</source>
        <translation>Copyright (C) %1
%2</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Web site: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>Email: </translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>Together, this program and the device let you:
- back up games from cartridges you own and play them on a PC,
- move game saves between a cartridge and a PC,
- test games you wrote yourself directly on the console
  (a rewritable cartridge is needed).
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>No dumper volume was found. Plug the dumper in and wait until its drive appears; if your system mounts it where the tool does not look, set the environment variable VU3_DUMPER to the folder where its volume is mounted and start the tool again.</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>The dumper could not be initialised.</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>Not enough memory for the job.</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>The file could not be loaded.</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>Unknown operation.</translation>
    </message>
    <message>
        <source>PRG CRC: 0x</source>
        <translation>PRG CRC: 0x</translation>
    </message>
    <message>
        <source>CHR CRC: 0x</source>
        <translation>CHR CRC: 0x</translation>
    </message>
    <message>
        <source>Save file error.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>Job aborted.</source>
        <translation>Job aborted.</translation>
    </message>
    <message>
        <source>Verified: </source>
        <translation>Verified: </translation>
    </message>
    <message>
        <source>No known cartridge has these checksums.</source>
        <translation>No known cartridge has these checksums.</translation>
    </message>
    <message>
        <source>Warning: the PRG differs from the cartridge Info identified, which has </source>
        <translation>Warning: the PRG differs from the cartridge Info identified, which has </translation>
    </message>
    <message>
        <source>Warning: the CHR differs from the cartridge Info identified, which has </source>
        <translation>Warning: the CHR differs from the cartridge Info identified, which has </translation>
    </message>
    <message>
        <source>Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.</source>
        <translation>Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes; %3 are needed.</source>
        <translation>%1 holds %2 bytes; %3 are needed.</translation>
    </message>
    <message>
        <source>Reading everything a second time to compare...</source>
        <translation>Reading everything a second time to compare...</translation>
    </message>
    <message>
        <source>The two reads differ at PRG offset 0x</source>
        <translation>The two reads differ at PRG offset 0x</translation>
    </message>
    <message>
        <source>The two reads differ at CHR offset 0x</source>
        <translation>The two reads differ at CHR offset 0x</translation>
    </message>
    <message>
        <source>The two reads differ at save RAM offset 0x</source>
        <translation>The two reads differ at save RAM offset 0x</translation>
    </message>
    <message>
        <source>Usually the contacts are dirty: clean them, re-seat the cartridge and try again.</source>
        <translation>Usually the contacts are dirty: clean them, re-seat the cartridge and try again.</translation>
    </message>
    <message>
        <source>The dumper is gone: it was unplugged, or its drive was removed, during the job.</source>
        <translation>The dumper is gone: it was unplugged, or its drive was removed, during the job.</translation>
    </message>
    <message>
        <source>The header of %1 announces no PRG data.</source>
        <translation>The header of %1 announces no PRG data.</translation>
    </message>
    <message>
        <source>Warning: %1 from 0x%2 to 0x%3 is all 0x%4: no data: check the cartridge&apos;s contacts</source>
        <translation>Warning: %1 from 0x%2 to 0x%3 is all 0x%4: no data: check the cartridge&apos;s contacts</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s second half repeats its first: the cartridge may have %2 KB, not %3 KB</source>
        <translation>Warning: %1&apos;s second half repeats its first: the cartridge may have %2 KB, not %3 KB</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s four quarters are the same: the cartridge may have %2 KB, not %3 KB</source>
        <translation>Warning: %1&apos;s four quarters are the same: the cartridge may have %2 KB, not %3 KB</translation>
    </message>
    <message>
        <source>Warning: %1 is %4 copies of its first %2 KB: the cartridge may have %2 KB, not %3 KB</source>
        <translation>Warning: %1 is %4 copies of its first %2 KB: the cartridge may have %2 KB, not %3 KB</translation>
    </message>
    <message>
        <source>The image shows no repeated half and no blank 8 KB unit.</source>
        <translation>The image shows no repeated half and no blank 8 KB unit.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>dump core script error
</source>
        <translation>The mapper script could not be loaded.
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>Reading SRAM...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAM read finished.</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>Writing SRAM...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAM write finished.</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>Dumping PRG...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRG dump finished.</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>Dumping CHR...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHR dump finished.</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>Erasing PRG...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRG erase finished.</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>Erasing CHR...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHR erase finished.</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>Flashing PRG...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRG flash finished.</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>Flashing CHR...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHR flash finished.</translation>
    </message>
    <message>
        <source>argument number error</source>
        <translation>wrong number of arguments</translation>
    </message>
    <message>
        <source>argument type error</source>
        <translation>wrong argument type</translation>
    </message>
    <message>
        <source>1st argument must be d (userpointer)</source>
        <translation>the first argument must be d (the job handle)</translation>
    </message>
    <message>
        <source>PRG: the script moved %1 of %2 bytes.</source>
        <translation>PRG: the script moved %1 of %2 bytes.</translation>
    </message>
    <message>
        <source>CHR: the script moved %1 of %2 bytes.</source>
        <translation>CHR: the script moved %1 of %2 bytes.</translation>
    </message>
    <message>
        <source>Save memory: the script moved %1 of %2 bytes.</source>
        <translation>Save memory: the script moved %1 of %2 bytes.</translation>
    </message>
    <message>
        <source>The script has no %1 function.</source>
        <translation>The script has no %1 function.</translation>
    </message>
    <message>
        <source>%1 was stopped after %2 instructions: it does not come to an end.</source>
        <translation>%1 was stopped after %2 instructions: it does not come to an end.</translation>
    </message>
    <message>
        <source>Further script output is not shown.</source>
        <translation>Further script output is not shown.</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge is unchanged.</source>
        <translation>Cancelled before anything was erased: the cartridge is unchanged.</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun), CHR untouched.</source>
        <translation>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun), CHR untouched.</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun).</source>
        <translation>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun).</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, CHR untouched.</source>
        <translation>Cancelled: PRG erased, CHR untouched.</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, nothing written.</source>
        <translation>Cancelled: PRG erased, nothing written.</translation>
    </message>
    <message>
        <source>Cancelled during the CHR erase: PRG erased, CHR may be erased (a chip finishes an erase it has begun).</source>
        <translation>Cancelled during the CHR erase: PRG erased, CHR may be erased (a chip finishes an erase it has begun).</translation>
    </message>
    <message>
        <source>Cancelled: PRG and CHR erased, nothing written.</source>
        <translation>Cancelled: PRG and CHR erased, nothing written.</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written, CHR erased.</source>
        <translation>Cancelled: PRG partly written, CHR erased.</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written.</source>
        <translation>Cancelled: PRG partly written.</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR erased.</source>
        <translation>Cancelled: PRG written, CHR erased.</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR partly written.</source>
        <translation>Cancelled: PRG written, CHR partly written.</translation>
    </message>
    <message>
        <source>The %1 erase has run for %2 s, longer than the chip should need. If it never ends, press Cancel.</source>
        <translation>The %1 erase has run for %2 s, longer than the chip should need. If it never ends, press Cancel.</translation>
    </message>
    <message>
        <source>The script does not ask the %1 flash chip for its identity; it is not checked.</source>
        <translation>The script does not ask the %1 flash chip for its identity; it is not checked.</translation>
    </message>
    <message>
        <source>No flash chip answers on %1: this cartridge cannot be written. Nothing was erased.</source>
        <translation>No flash chip answers on %1: this cartridge cannot be written. Nothing was erased.</translation>
    </message>
    <message>
        <source>%1 flash chip: %2, %3 KB (maker 0x%4, device 0x%5).</source>
        <translation>%1 flash chip: %2, %3 KB (maker 0x%4, device 0x%5).</translation>
    </message>
    <message>
        <source>%1 flash chip: maker 0x%2, device 0x%3, a chip this tool does not know.</source>
        <translation>%1 flash chip: maker 0x%2, device 0x%3, a chip this tool does not know.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>This option takes no value:</source>
        <translation>This option takes no value:</translation>
    </message>
    <message>
        <source>This option needs a value:</source>
        <translation>This option needs a value:</translation>
    </message>
    <message>
        <source>The mapper is a number from 0 to 255:</source>
        <translation>The mapper is a number from 0 to 255:</translation>
    </message>
    <message>
        <source>PRG size is in KB, a multiple of 16 from 16 to 4080:</source>
        <translation>PRG size is in KB, a multiple of 16 from 16 to 4080:</translation>
    </message>
    <message>
        <source>CHR size is in KB, a multiple of 8 from 0 to 2040:</source>
        <translation>CHR size is in KB, a multiple of 8 from 0 to 2040:</translation>
    </message>
    <message>
        <source>RAM size is in KB, from 0 to 1024:</source>
        <translation>RAM size is in KB, from 0 to 1024:</translation>
    </message>
    <message>
        <source>Mirroring is one of h, v, 4 or auto:</source>
        <translation>Mirroring is one of h, v, 4 or auto:</translation>
    </message>
    <message>
        <source>Unknown option:</source>
        <translation>Unknown option:</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Unknown command:</source>
        <translation>Unknown command:</translation>
    </message>
    <message>
        <source>This command needs a file name:</source>
        <translation>This command needs a file name:</translation>
    </message>
    <message>
        <source>Unexpected argument:</source>
        <translation>Unexpected argument:</translation>
    </message>
    <message>
        <source>This command takes no cartridge settings:</source>
        <translation>This command takes no cartridge settings:</translation>
    </message>
    <message>
        <source>Only dump and read-ram read twice:</source>
        <translation>Only dump and read-ram read twice:</translation>
    </message>
    <message>
        <source>This command does not use the dumper:</source>
        <translation>This command does not use the dumper:</translation>
    </message>
    <message>
        <source>FLASH erases the cartridge and then writes %1 to it (mapper %2, PRG %3 KB, CHR %4 KB). Continue? [y/N] </source>
        <translation>FLASH erases the cartridge and then writes %1 to it (mapper %2, PRG %3 KB, CHR %4 KB). Continue? [y/N] </translation>
    </message>
    <message>
        <source>Not confirmed: nothing was erased.</source>
        <translation>Not confirmed: nothing was erased.</translation>
    </message>
    <message>
        <source>The cartridge is not in the database, so its settings are not guessed: give %1.</source>
        <translation>The cartridge is not in the database, so its settings are not guessed: give %1.</translation>
    </message>
    <message>
        <source>Cannot read the file:</source>
        <translation>Cannot read the file:</translation>
    </message>
    <message>
        <source>Not an iNES ROM image (.nes):</source>
        <translation>Not an iNES ROM image (.nes):</translation>
    </message>
    <message>
        <source>The image is shorter than its header says:</source>
        <translation>The image is shorter than its header says:</translation>
    </message>
    <message>
        <source>Header: mapper %1, PRG %2 KB, CHR %3 KB</source>
        <translation>Header: mapper %1, PRG %2 KB, CHR %3 KB</translation>
    </message>
    <message>
        <source>Cartridge key: </source>
        <translation>Cartridge key: </translation>
    </message>
    <message>
        <source>The header says mapper %1, the database says mapper %2.</source>
        <translation>The header says mapper %1, the database says mapper %2.</translation>
    </message>
    <message>
        <source>The key is that of %1 (what Info would identify).</source>
        <translation>The key is that of %1 (what Info would identify).</translation>
    </message>
    <message>
        <source>Unknown image: no cartridge in the database has these checksums or this key.</source>
        <translation>Unknown image: no cartridge in the database has these checksums or this key.</translation>
    </message>
    <message>
        <source>Interrupted: the job stops now and writes no file.</source>
        <translation>Interrupted: the job stops now and writes no file.</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before its next erase. Press Ctrl-C again to stop at once (the cartridge may then be left partly written).</source>
        <translation>Cancelling: the job stops before its next erase. Press Ctrl-C again to stop at once (the cartridge may then be left partly written).</translation>
    </message>
    <message>
        <source>Stopping now: the cartridge may be left partly written.</source>
        <translation>Stopping now: the cartridge may be left partly written.</translation>
    </message>
    <message>
        <source>Try &apos;vu3-cli --help&apos;.</source>
        <translation>Try &apos;vu3-cli --help&apos;.</translation>
    </message>
    <message>
        <source>Cannot read the mapper scripts:</source>
        <translation>Cannot read the mapper scripts:</translation>
    </message>
    <message>
        <source>Mapper scripts in %1:</source>
        <translation>Mapper scripts in %1:</translation>
    </message>
    <message>
        <source>%1  %2; save: %3; flash: %4; records: %5 licensed, %6 in all</source>
        <translation>%1  %2; save: %3; flash: %4; records: %5 licensed, %6 in all</translation>
    </message>
    <message>
        <source>The scripts cover %1 of %2 licensed records (%3) and %4 of %5 records in all (%6) of the built-in database.</source>
        <translation>The scripts cover %1 of %2 licensed records (%3) and %4 of %5 records in all (%6) of the built-in database.</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>%1% (%2 of %3 bytes)</source>
        <translation>%1% (%2 of %3 bytes)</translation>
    </message>
    <message>
        <source>Usage: vu3-cli [options] COMMAND [FILE]

Commands:
  info              identify the cartridge in the dumper
  dump OUT.nes      dump the cartridge into a ROM image
  read-ram OUT.sav  read the cartridge&apos;s save memory into a file
  write-ram IN.sav  write a save file into the cartridge&apos;s save memory
  flash IN.nes      erase a flash cartridge and write a ROM image onto it
  verify FILE.nes   identify a ROM image by its checksums (no dumper needed)
  boards            list the supported boards and the database coverage
  view FILE.nes     check a ROM image for repeated halves and blank parts, and
                    with --png draw its CHR as a tile sheet (no dumper needed)

Cartridge settings for dump, read-ram and write-ram (by default what Info finds;
an unknown cartridge needs them):
  --mapper N        iNES mapper number, 0 to 255
  --prg KB          PRG ROM size in KB
  --chr KB          CHR ROM size in KB, 0 for none
  --mirroring M     h, v, 4 or auto
  --ram KB          save memory size in KB, 0 for none
  --read-twice      dump and read-ram read everything twice and fail when the
                    reads differ (always so for a cartridge Info cannot name)

Options of view:
  --png OUT.png     write the tile sheet: 8x8 tiles, 16 to a row, the two 4 KB
                    pattern tables of each 8 KB side by side
  --palette NAME    the sheet&apos;s colours: grey (the default), green or nes

Other options:
  --old-adapter     an old Famicom-to-NES adapter is in use
  --yes, -y         flash without asking before the erase
  --json            print one JSON object instead of text
  --dumper PATH     the dumper&apos;s mount point (as the environment variable VU3_DUMPER)
  --version         print the version
  --help, -h        print this help

Ctrl-C stops a dump or a save read at once, without writing a file; it
cancels a flash or a save write before its next erase, and a second Ctrl-C
stops it at once.

Exit status: 0 done (info, verify: known); 1 failed or refused (info, verify:
unknown; view: no tile sheet written); 2 no dumper, the cartridge could not be
read, or the file could not be read; 64 wrong command line; 130 stopped by
Ctrl-C.
</source>
        <translation>Usage: vu3-cli [options] COMMAND [FILE]

Commands:
  info              identify the cartridge in the dumper
  dump OUT.nes      dump the cartridge into a ROM image
  read-ram OUT.sav  read the cartridge&apos;s save memory into a file
  write-ram IN.sav  write a save file into the cartridge&apos;s save memory
  flash IN.nes      erase a flash cartridge and write a ROM image onto it
  verify FILE.nes   identify a ROM image by its checksums (no dumper needed)
  boards            list the supported boards and the database coverage
  view FILE.nes     check a ROM image for repeated halves and blank parts, and
                    with --png draw its CHR as a tile sheet (no dumper needed)

Cartridge settings for dump, read-ram and write-ram (by default what Info finds;
an unknown cartridge needs them):
  --mapper N        iNES mapper number, 0 to 255
  --prg KB          PRG ROM size in KB
  --chr KB          CHR ROM size in KB, 0 for none
  --mirroring M     h, v, 4 or auto
  --ram KB          save memory size in KB, 0 for none
  --read-twice      dump and read-ram read everything twice and fail when the
                    reads differ (always so for a cartridge Info cannot name)

Options of view:
  --png OUT.png     write the tile sheet: 8x8 tiles, 16 to a row, the two 4 KB
                    pattern tables of each 8 KB side by side
  --palette NAME    the sheet&apos;s colours: grey (the default), green or nes

Other options:
  --old-adapter     an old Famicom-to-NES adapter is in use
  --yes, -y         flash without asking before the erase
  --json            print one JSON object instead of text
  --dumper PATH     the dumper&apos;s mount point (as the environment variable VU3_DUMPER)
  --version         print the version
  --help, -h        print this help

Ctrl-C stops a dump or a save read at once, without writing a file; it
cancels a flash or a save write before its next erase, and a second Ctrl-C
stops it at once.

Exit status: 0 done (info, verify: known); 1 failed or refused (info, verify:
unknown; view: no tile sheet written); 2 no dumper, the cartridge could not be
read, or the file could not be read; 64 wrong command line; 130 stopped by
Ctrl-C.
</translation>
    </message>
    <message>
        <source>Unknown palette (see --help):</source>
        <translation>Unknown palette (see --help):</translation>
    </message>
    <message>
        <source>Only view takes this option:</source>
        <translation>Only view takes this option:</translation>
    </message>
</context>
<context>
    <name>TileSheetView</name>
    <message>
        <source>Grey</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>NES colours</source>
        <translation>NES colours</translation>
    </message>
    <message>
        <source>This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.</source>
        <translation>This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.</translation>
    </message>
    <message>
        <source>The CHR is too large to show as a tile sheet (%1 KB).</source>
        <translation>The CHR is too large to show as a tile sheet (%1 KB).</translation>
    </message>
    <message>
        <source>Tile sheet saved: %1 (%2 x %3 pixels)</source>
        <translation>Tile sheet saved: %1 (%2 x %3 pixels)</translation>
    </message>
    <message>
        <source>The tile sheet could not be saved as %1: %2</source>
        <translation>The tile sheet could not be saved as %1: %2</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>Palette:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>CHR tile sheet - %1</source>
        <translation>CHR tile sheet - %1</translation>
    </message>
    <message>
        <source>Save tile sheet as...</source>
        <translation>Save tile sheet as...</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
</context>
</TS>
