<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>TabDialog</name>
    <message>
        <source>RA Vuzudo 3.0 build - </source>
        <translation>RA Vuzudo 3.0 构建日期 - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>读取 RAM</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>烧录</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>写入 RAM</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>显示卡带信息！</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>从卡带导出 ROM！</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>从卡带读取 SRAM！</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>将 ROM 烧录到可写卡带！</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>将 SRAM 写入卡带！</translation>
    </message>
    <message>
        <source>Harvo Driver Series for FC/NES 3.0 started.</source>
        <translation>Harvo Driver Series for FC/NES 3.0 已启动。</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>A transfer is still running. If you quit now it is stopped part way: no result file is written, and a flash or save write left half done leaves the cartridge with incomplete data that you will have to write again.
Quit anyway?</source>
        <translation>传输仍在进行中。现在退出会使传输中途停止：不会写入结果文件；如果烧录或存档写入只完成了一半，卡带上的数据将不完整，需要重新写入。
仍要退出吗？</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>脚本文件不存在：</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>请设置 RAM 大小。</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>将 ROM 保存到...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>将 SRAM 保存到...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES 存档 (*.sav)</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>选择 ROM 文件</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROM 文件 (*.nes)</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>选择存档文件</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES 存档文件 (*.sav)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>正在把 ROM 数据读取到文件：</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>正在把存档读取到文件：</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>正在把文件中的 ROM 写入卡带：</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>正在把文件中的存档写入卡带：</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROM 文件长度错误。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>不支持此 ROM 文件格式。</translation>
    </message>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>没有找到卡带读取器的磁盘卷。请插上卡带读取器，等它的磁盘出现；如果系统把它挂载在本工具不查找的位置，请把环境变量 VU3_DUMPER 设为它的挂载文件夹，然后重新启动本工具。</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>设备初始化错误。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>读取卡带出错。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>卡带接触不稳定，请重新插拔。</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>检测到空白卡带。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>也可能是卡带已损坏，或者没有插入卡带。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内置数据库中没有这张卡带的信息。</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>请手动设置后再导出。</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>调试信息：</translation>
    </message>
    <message>
        <source>--Cartridge information--</source>
        <translation>--卡带信息--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>标题：</translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>说明：</translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>发行商：</translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>发售日期：</translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRG 大小：</translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR 大小：</translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1</source>
        <translation>其他卡带也使用这个识别码，设置可能需要更改：%1</translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1 and %2 more</source>
        <translation>其他卡带也使用这个识别码，设置可能需要更改：%1，另有 %2 个</translation>
    </message>
    <message>
        <source>This cartridge uses mapper %1, which MMC TYPE cannot select: MMC TYPE stays as it was.</source>
        <translation>此卡带使用 Mapper %1，MMC 类型中无法选择：MMC 类型保持不变。</translation>
    </message>
    <message>
        <source>There is no mapper script for mapper %1 (mapper/%1.nut): Dump, Read RAM, Write RAM and FLASH cannot run for this cartridge.</source>
        <translation>没有映射器 %1 的脚本（mapper/%1.nut）：无法对这张卡带执行导出、读取 RAM、写入 RAM 和烧录。</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, but RAM SIZE is %3 bytes: choose a save file of that size, or set RAM SIZE to the size of the file.</source>
        <translation>%1 的大小为 %2 字节，但 RAM 大小为 %3 字节：请选择大小相同的存档文件，或把 RAM 大小设为该文件的大小。</translation>
    </message>
    <message>
        <source>FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, CHR %4 KB)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>烧录会先擦除烧录器中卡带的 PRG 和 CHR 存储器，然后把以下文件写入卡带：
%1
（Mapper %2，PRG %3 KB，CHR %4 KB）

卡带上现有的内容将全部丢失。确定擦除吗？</translation>
    </message>
    <message>
        <source>FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, no CHR)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>烧录会先擦除烧录器中卡带的 PRG 存储器，然后把以下文件写入卡带：
%1
（Mapper %2，PRG %3 KB，无 CHR）

卡带上现有的内容将全部丢失。确定擦除吗？</translation>
    </message>
    <message>
        <source>Erase the cartridge?</source>
        <translation>擦除卡带？</translation>
    </message>
    <message>
        <source>FLASH not started: nothing was erased.</source>
        <translation>未开始烧录：没有擦除任何内容。</translation>
    </message>
    <message>
        <source>View image…</source>
        <translation>查看映像…</translation>
    </message>
    <message>
        <source>Show the CHR of a ROM image as tiles and check the image!</source>
        <translation>将 ROM 映像的 CHR 显示为图块，并检查映像！</translation>
    </message>
    <message>
        <source>View ROM image...</source>
        <translation>查看 ROM 映像...</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>Viewing image:</source>
        <translation>正在查看映像：</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMC 类型：</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>镜像类型：</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRG 大小：</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHR 大小：</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAM 大小：</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>启用旧版 NES 转接器支持</translation>
    </message>
    <message>
        <source>Read twice and compare</source>
        <translation>读取两次并比较</translation>
    </message>
    <message>
        <source>Dump and Read RAM read the cartridge twice and fail when the reads differ.</source>
        <translation>“导出”和“读取 RAM”会把卡带读取两次，两次结果不同时即告失败。</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Press &quot;Update Firmware&quot; to update firmware.</source>
        <translation>按“更新固件”按钮来更新固件。</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>Starting update firmware , pelase wait...</source>
        <translation>开始更新固件，请稍候...</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>Update firmware successful.</source>
        <translation>固件更新成功。</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Harvo Cartridge Driver/Dumper</source>
        <translation>Harvo 卡带驱动/读卡器</translation>
    </message>
    <message>
        <source>* Script engine: a Squirrel 3.1 compatible script engine written for this tool.
  The Squirrel language was designed by Alberto Demichelis.
* GUI library: Qt %1
  Copyright (C) The Qt Company Ltd. and other contributors, used under the GNU LGPL version 3.</source>
        <translation>* 脚本引擎：为本工具编写的、与 Squirrel 3.1 兼容的脚本引擎。
  Squirrel 语言由 Alberto Demichelis 设计。
* GUI 库：Qt %1
  Copyright (C) The Qt Company Ltd. 及其他贡献者，依据 GNU LGPL 第 3 版使用。</translation>
    </message>
    <message>
        <source>FC Cartridge Dumper</source>
        <translation>FC 卡带读取器</translation>
    </message>
    <message>
        <source>Copyright (C) %1
%2</source>
        <translation>Copyright (C) %1
%2</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>网站：</translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>电子邮件：</translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>本程序与配套设备合称为一套，可以用来：
- 为自己拥有的卡带制作游戏备份，并在电脑上游玩；
- 在卡带和电脑之间传输游戏存档；
- 直接在主机上测试自己编写的游戏
  （需要可擦写卡带）。
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>没有找到卡带读取器的磁盘卷。请插上卡带读取器，等它的磁盘出现；如果系统把它挂载在本工具不查找的位置，请把环境变量 VU3_DUMPER 设为它的挂载文件夹，然后重新启动本工具。</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>设备初始化错误。</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>内存分配失败。</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>读取文件失败。</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>未知的操作。</translation>
    </message>
    <message>
        <source>PRG CRC: 0x</source>
        <translation>PRG CRC：0x</translation>
    </message>
    <message>
        <source>CHR CRC: 0x</source>
        <translation>CHR CRC：0x</translation>
    </message>
    <message>
        <source>Save file error.</source>
        <translation>保存文件出错。</translation>
    </message>
    <message>
        <source>Job aborted.</source>
        <translation>任务已中止。</translation>
    </message>
    <message>
        <source>Verified: </source>
        <translation>校验通过：</translation>
    </message>
    <message>
        <source>No known cartridge has these checksums.</source>
        <translation>没有已知卡带具有这些校验值。</translation>
    </message>
    <message>
        <source>Warning: the PRG differs from the cartridge Info identified, which has </source>
        <translation>警告：PRG 与“信息”识别出的卡带不一致，数据库中该卡带为 </translation>
    </message>
    <message>
        <source>Warning: the CHR differs from the cartridge Info identified, which has </source>
        <translation>警告：CHR 与“信息”识别出的卡带不一致，数据库中该卡带为 </translation>
    </message>
    <message>
        <source>Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.</source>
        <translation>可能的原因：MMC 类型、PRG 大小或 CHR 大小设置有误，或卡带触点脏污。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes; %3 are needed.</source>
        <translation>%1 只有 %2 字节，需要 %3 字节。</translation>
    </message>
    <message>
        <source>Reading everything a second time to compare...</source>
        <translation>正在第二次读取全部数据以便比较……</translation>
    </message>
    <message>
        <source>The two reads differ at PRG offset 0x</source>
        <translation>两次读取的结果不同，最先出现在 PRG 偏移 0x</translation>
    </message>
    <message>
        <source>The two reads differ at CHR offset 0x</source>
        <translation>两次读取的结果不同，最先出现在 CHR 偏移 0x</translation>
    </message>
    <message>
        <source>The two reads differ at save RAM offset 0x</source>
        <translation>两次读取的结果不同，最先出现在存档 RAM 偏移 0x</translation>
    </message>
    <message>
        <source>Usually the contacts are dirty: clean them, re-seat the cartridge and try again.</source>
        <translation>这通常是卡带触点脏污所致：请清洁触点，重新插好卡带后再试。</translation>
    </message>
    <message>
        <source>The dumper is gone: it was unplugged, or its drive was removed, during the job.</source>
        <translation>读卡器已断开：任务进行中它被拔出，或其驱动器被移除。</translation>
    </message>
    <message>
        <source>The header of %1 announces no PRG data.</source>
        <translation>%1 的文件头表明其中没有 PRG 数据。</translation>
    </message>
    <message>
        <source>Warning: %1 from 0x%2 to 0x%3 is all 0x%4: no data: check the cartridge&apos;s contacts</source>
        <translation>警告：%1 从 0x%2 到 0x%3 全部为 0x%4：没有数据：请检查卡带的触点</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s second half repeats its first: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 的后半部分重复了前半部分：卡带可能只有 %2 KB，而不是 %3 KB</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s four quarters are the same: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 的四个四分之一部分完全相同：卡带可能只有 %2 KB，而不是 %3 KB</translation>
    </message>
    <message>
        <source>Warning: %1 is %4 copies of its first %2 KB: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 由开头 %2 KB 重复 %4 次组成：卡带可能只有 %2 KB，而不是 %3 KB</translation>
    </message>
    <message>
        <source>The image shows no repeated half and no blank 8 KB unit.</source>
        <translation>映像中没有重复的半部分，也没有空白的 8 KB 单元。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>dump core script error
</source>
        <translation>映射器脚本执行出错
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>开始读取 SRAM...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAM 读取完成。</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>开始写入 SRAM...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAM 写入完成。</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>开始导出 PRG...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRG 导出完成。</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>开始导出 CHR...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHR 导出完成。</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>开始擦除 PRG...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRG 擦除完成。</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>开始擦除 CHR...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHR 擦除完成。</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>开始烧录 PRG...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRG 烧录完成。</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>开始烧录 CHR...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHR 烧录完成。</translation>
    </message>
    <message>
        <source>argument number error</source>
        <translation>参数个数错误</translation>
    </message>
    <message>
        <source>argument type error</source>
        <translation>参数类型错误</translation>
    </message>
    <message>
        <source>1st argument must be d (userpointer)</source>
        <translation>第 1 个参数必须是 d（userpointer）</translation>
    </message>
    <message>
        <source>PRG: the script moved %1 of %2 bytes.</source>
        <translation>PRG：脚本只传输了 %2 字节中的 %1 字节。</translation>
    </message>
    <message>
        <source>CHR: the script moved %1 of %2 bytes.</source>
        <translation>CHR：脚本只传输了 %2 字节中的 %1 字节。</translation>
    </message>
    <message>
        <source>Save memory: the script moved %1 of %2 bytes.</source>
        <translation>存档内存：脚本只传输了 %2 字节中的 %1 字节。</translation>
    </message>
    <message>
        <source>The script has no %1 function.</source>
        <translation>脚本中没有 %1 函数。</translation>
    </message>
    <message>
        <source>%1 was stopped after %2 instructions: it does not come to an end.</source>
        <translation>%1 在执行了 %2 条指令后被停止：它不会结束。</translation>
    </message>
    <message>
        <source>Further script output is not shown.</source>
        <translation>后续的脚本输出不再显示。</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge is unchanged.</source>
        <translation>已取消，尚未擦除任何内容：卡带保持原样。</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun), CHR untouched.</source>
        <translation>在擦除 PRG 时取消：PRG 可能已被擦除（芯片会完成已开始的擦除），CHR 未改动。</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun).</source>
        <translation>在擦除 PRG 时取消：PRG 可能已被擦除（芯片会完成已开始的擦除）。</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, CHR untouched.</source>
        <translation>已取消：PRG 已擦除，CHR 未改动。</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, nothing written.</source>
        <translation>已取消：PRG 已擦除，尚未写入任何内容。</translation>
    </message>
    <message>
        <source>Cancelled during the CHR erase: PRG erased, CHR may be erased (a chip finishes an erase it has begun).</source>
        <translation>在擦除 CHR 时取消：PRG 已擦除，CHR 可能已被擦除（芯片会完成已开始的擦除）。</translation>
    </message>
    <message>
        <source>Cancelled: PRG and CHR erased, nothing written.</source>
        <translation>已取消：PRG 和 CHR 已擦除，尚未写入任何内容。</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written, CHR erased.</source>
        <translation>已取消：PRG 只写入了一部分，CHR 已擦除。</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written.</source>
        <translation>已取消：PRG 只写入了一部分。</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR erased.</source>
        <translation>已取消：PRG 已写入，CHR 已擦除。</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR partly written.</source>
        <translation>已取消：PRG 已写入，CHR 只写入了一部分。</translation>
    </message>
    <message>
        <source>The %1 erase has run for %2 s, longer than the chip should need. If it never ends, press Cancel.</source>
        <translation>%1 擦除已进行了 %2 秒，超过了芯片应需的时间。如果一直不结束，请按“取消”。</translation>
    </message>
    <message>
        <source>The script does not ask the %1 flash chip for its identity; it is not checked.</source>
        <translation>脚本没有询问 %1 闪存芯片的型号，因此未检查该芯片。</translation>
    </message>
    <message>
        <source>No flash chip answers on %1: this cartridge cannot be written. Nothing was erased.</source>
        <translation>%1 上没有闪存芯片应答：这张卡带无法写入。没有擦除任何内容。</translation>
    </message>
    <message>
        <source>%1 flash chip: %2, %3 KB (maker 0x%4, device 0x%5).</source>
        <translation>%1 闪存芯片：%2，%3 KB（厂商 0x%4，器件 0x%5）。</translation>
    </message>
    <message>
        <source>%1 flash chip: maker 0x%2, device 0x%3, a chip this tool does not know.</source>
        <translation>%1 闪存芯片：厂商 0x%2，器件 0x%3，本工具不认识这种芯片。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>This option takes no value:</source>
        <translation>此选项不接受值：</translation>
    </message>
    <message>
        <source>This option needs a value:</source>
        <translation>此选项需要一个值：</translation>
    </message>
    <message>
        <source>The mapper is a number from 0 to 255:</source>
        <translation>Mapper 是 0 到 255 之间的数字：</translation>
    </message>
    <message>
        <source>PRG size is in KB, a multiple of 16 from 16 to 4080:</source>
        <translation>PRG 大小以 KB 为单位，是 16 到 4080 之间 16 的倍数：</translation>
    </message>
    <message>
        <source>CHR size is in KB, a multiple of 8 from 0 to 2040:</source>
        <translation>CHR 大小以 KB 为单位，是 0 到 2040 之间 8 的倍数：</translation>
    </message>
    <message>
        <source>RAM size is in KB, from 0 to 1024:</source>
        <translation>RAM 大小以 KB 为单位，范围为 0 到 1024：</translation>
    </message>
    <message>
        <source>Mirroring is one of h, v, 4 or auto:</source>
        <translation>镜像方式只能是 h、v、4 或 auto：</translation>
    </message>
    <message>
        <source>Unknown option:</source>
        <translation>未知选项：</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>没有指定命令。</translation>
    </message>
    <message>
        <source>Unknown command:</source>
        <translation>未知命令：</translation>
    </message>
    <message>
        <source>This command needs a file name:</source>
        <translation>此命令需要一个文件名：</translation>
    </message>
    <message>
        <source>Unexpected argument:</source>
        <translation>多余的参数：</translation>
    </message>
    <message>
        <source>This command takes no cartridge settings:</source>
        <translation>此命令不接受卡带设置：</translation>
    </message>
    <message>
        <source>Only dump and read-ram read twice:</source>
        <translation>只有 dump 和 read-ram 可以读取两次：</translation>
    </message>
    <message>
        <source>This command does not use the dumper:</source>
        <translation>此命令不使用读卡器：</translation>
    </message>
    <message>
        <source>FLASH erases the cartridge and then writes %1 to it (mapper %2, PRG %3 KB, CHR %4 KB). Continue? [y/N] </source>
        <translation>FLASH 会先擦除卡带，然后把 %1 写入卡带（mapper %2，PRG %3 KB，CHR %4 KB）。继续吗？[y/N] </translation>
    </message>
    <message>
        <source>Not confirmed: nothing was erased.</source>
        <translation>未确认：没有擦除任何内容。</translation>
    </message>
    <message>
        <source>The cartridge is not in the database, so its settings are not guessed: give %1.</source>
        <translation>数据库中没有这个卡带，不会猜测它的设置：请指定 %1。</translation>
    </message>
    <message>
        <source>Cannot read the file:</source>
        <translation>无法读取文件：</translation>
    </message>
    <message>
        <source>Not an iNES ROM image (.nes):</source>
        <translation>不是 iNES ROM 映像（.nes）：</translation>
    </message>
    <message>
        <source>The image is shorter than its header says:</source>
        <translation>映像比文件头声明的要短：</translation>
    </message>
    <message>
        <source>Header: mapper %1, PRG %2 KB, CHR %3 KB</source>
        <translation>文件头：mapper %1，PRG %2 KB，CHR %3 KB</translation>
    </message>
    <message>
        <source>Cartridge key: </source>
        <translation>卡带密钥：</translation>
    </message>
    <message>
        <source>The header says mapper %1, the database says mapper %2.</source>
        <translation>文件头写的是 mapper %1，数据库记录的是 mapper %2。</translation>
    </message>
    <message>
        <source>The key is that of %1 (what Info would identify).</source>
        <translation>密钥属于 %1（Info 会识别为这个卡带）。</translation>
    </message>
    <message>
        <source>Unknown image: no cartridge in the database has these checksums or this key.</source>
        <translation>未知映像：数据库中没有卡带具有这些校验和或这个密钥。</translation>
    </message>
    <message>
        <source>Interrupted: the job stops now and writes no file.</source>
        <translation>已中断：任务立即停止，不写入任何文件。</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before its next erase. Press Ctrl-C again to stop at once (the cartridge may then be left partly written).</source>
        <translation>正在取消：任务会在下一次擦除之前停止。再按一次 Ctrl-C 立即停止（卡带可能只写入了一部分）。</translation>
    </message>
    <message>
        <source>Stopping now: the cartridge may be left partly written.</source>
        <translation>立即停止：卡带可能只写入了一部分。</translation>
    </message>
    <message>
        <source>Try &apos;vu3-cli --help&apos;.</source>
        <translation>请参阅 &apos;vu3-cli --help&apos;。</translation>
    </message>
    <message>
        <source>Cannot read the mapper scripts:</source>
        <translation>无法读取 mapper 脚本：</translation>
    </message>
    <message>
        <source>Mapper scripts in %1:</source>
        <translation>%1 中的 mapper 脚本：</translation>
    </message>
    <message>
        <source>%1  %2; save: %3; flash: %4; records: %5 licensed, %6 in all</source>
        <translation>%1  %2；存档：%3；烧录：%4；记录：正版 %5 条，共 %6 条</translation>
    </message>
    <message>
        <source>The scripts cover %1 of %2 licensed records (%3) and %4 of %5 records in all (%6) of the built-in database.</source>
        <translation>这些脚本覆盖了内置数据库中 %2 条正版记录中的 %1 条（%3），以及全部 %5 条记录中的 %4 条（%6）。</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>剩余 %1</translation>
    </message>
    <message>
        <source>%1% (%2 of %3 bytes)</source>
        <translation>%1%（%2 / %3 字节）</translation>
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
        <translation>用法：vu3-cli [选项] 命令 [文件]

命令：
  info              识别读卡器中的卡带
  dump OUT.nes      把卡带转储为 ROM 映像
  read-ram OUT.sav  把卡带的存档内存读取到文件
  write-ram IN.sav  把存档文件写入卡带的存档内存
  flash IN.nes      擦除可烧录卡带并写入 ROM 映像
  verify FILE.nes   按校验和识别 ROM 映像（不需要读卡器）
  boards            列出支持的电路板和数据库覆盖率
  view FILE.nes     检查 ROM 映像有无重复的半部分和空白部分，
                    加 --png 时把其 CHR 画成图块表（不需要读卡器）

dump、read-ram 和 write-ram 的卡带设置（默认使用 Info 查到的值；
未知卡带必须指定）：
  --mapper N        iNES mapper 编号，0 到 255
  --prg KB          PRG ROM 大小，单位 KB
  --chr KB          CHR ROM 大小，单位 KB，0 表示没有
  --mirroring M     h、v、4 或 auto
  --ram KB          存档内存大小，单位 KB，0 表示没有
  --read-twice      dump 和 read-ram 把所有内容读取两次，两次不一致时失败
                    （Info 无法识别的卡带总是这样读取）

view 的选项：
  --png OUT.png     写出图块表：8x8 的图块每行 16 个，每 8 KB 的两个 4 KB
                    图案表左右并排
  --palette NAME    图块表的配色：grey（默认）、green 或 nes

其他选项：
  --old-adapter     正在使用旧版 Famicom 转 NES 转接器
  --yes, -y         烧录前不询问就擦除
  --json            输出一个 JSON 对象而不是文本
  --dumper PATH     读卡器的挂载点（与环境变量 VU3_DUMPER 相同）
  --version         显示版本
  --help, -h        显示本帮助

Ctrl-C 会立即停止转储或存档读取，不写入文件；对于烧录或存档写入，
它会在下一次擦除之前取消任务，再按一次 Ctrl-C 则立即停止。

退出状态：0 完成（info、verify：已知）；1 失败或被拒绝（info、verify：
未知；view：未写出图块表）；2 没有读卡器、无法读取卡带或无法读取文件；64 命令行错误；
130 被 Ctrl-C 停止。
</translation>
    </message>
    <message>
        <source>Unknown palette (see --help):</source>
        <translation>未知的调色板（见 --help）：</translation>
    </message>
    <message>
        <source>Only view takes this option:</source>
        <translation>只有 view 接受此选项：</translation>
    </message>
</context>
<context>
    <name>TileSheetView</name>
    <message>
        <source>Grey</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>NES colours</source>
        <translation>NES 配色</translation>
    </message>
    <message>
        <source>This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.</source>
        <translation>此电路板使用 CHR RAM：图形数据在 PRG 中，因此没有可显示的图块表。</translation>
    </message>
    <message>
        <source>The CHR is too large to show as a tile sheet (%1 KB).</source>
        <translation>CHR 太大，无法显示为图块表（%1 KB）。</translation>
    </message>
    <message>
        <source>Tile sheet saved: %1 (%2 x %3 pixels)</source>
        <translation>图块表已保存：%1（%2 x %3 像素）</translation>
    </message>
    <message>
        <source>The tile sheet could not be saved as %1: %2</source>
        <translation>无法将图块表保存为 %1：%2</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>另存为 PNG</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>调色板：</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>缩放：</translation>
    </message>
    <message>
        <source>CHR tile sheet - %1</source>
        <translation>CHR 图块表 - %1</translation>
    </message>
    <message>
        <source>Save tile sheet as...</source>
        <translation>图块表另存为...</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
</context>
</TS>
