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
        <translation>无法打开 RI Duduri。</translation>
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
        <translation>无法打开 RI Duduri。</translation>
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
</context>
</TS>
