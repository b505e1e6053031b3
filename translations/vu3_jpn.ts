<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>TabDialog</name>
    <message>
        <source>RA Vuzudo 3.0 build - </source>
        <translation>RA Vuzudo 3.0 ビルド - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>ダンプ</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>RAM 読み出し</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>ROM 書き込み</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>RAM 書き込み</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>カートリッジの情報を表示します！</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>カートリッジから ROM をダンプします！</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>カートリッジから SRAM を読み出します！</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>書き換え可能なカートリッジに ROM を書き込みます！</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>カートリッジに SRAM を書き込みます！</translation>
    </message>
    <message>
        <source>Harvo Driver Series for FC/NES 3.0 started.</source>
        <translation>Harvo Driver Series for FC/NES 3.0 を起動しました。</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作に失敗しました。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功しました！</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>A transfer is still running. If you quit now it is stopped part way: no result file is written, and a flash or save write left half done leaves the cartridge with incomplete data that you will have to write again.
Quit anyway?</source>
        <translation>転送がまだ実行中です。いま終了すると転送は途中で止まります。結果のファイルは書き込まれず、途中まで書き込んだフラッシュやセーブデータはカートリッジ上で不完全なまま残るため、もう一度書き込む必要があります。
それでも終了しますか？</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>スクリプトファイルがありません：</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>RAM サイズを設定してください。</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>ROM の保存先...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>SRAM の保存先...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES セーブデータ (*.sav)</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>ROM ファイルを選択</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROM ファイル (*.nes)</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>セーブファイルを選択</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES セーブファイル (*.sav)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>ROM のデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>セーブデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>ファイルの ROM をカートリッジに書き込んでいます：</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>ファイルのセーブデータをカートリッジに書き込んでいます：</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROM ファイルの長さが正しくありません。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>この ROM ファイル形式には対応していません。</translation>
    </message>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>ダンパーのボリュームが見つかりません。ダンパーを接続してドライブが現れるまで待ってください。このツールが探さない場所にマウントされる場合は、環境変数 VU3_DUMPER にそのマウント先のフォルダーを設定してから、ツールを起動し直してください。</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>デバイスの初期化に失敗しました。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>カートリッジの読み出しに失敗しました。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>カセットの接触が不安定です。差し直してください。</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>空のカートリッジを検出しました。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>カートリッジが壊れているか、挿さっていない可能性もあります。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内蔵データベースにこのカートリッジの情報がありません。</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>手動で設定してからダンプしてください。</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>デバッグ情報：</translation>
    </message>
    <message>
        <source>--Cartridge information--</source>
        <translation>--カートリッジ情報--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>タイトル：</translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>説明：</translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>発売元：</translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>発売日：</translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRG サイズ：</translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR サイズ：</translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1</source>
        <translation>同じキーのカートリッジが他にもあります。設定を変える必要があるかもしれません：%1</translation>
    </message>
    <message>
        <source>Other cartridges have the same key, so the settings may need a change: %1 and %2 more</source>
        <translation>同じキーのカートリッジが他にもあります。設定を変える必要があるかもしれません：%1 ほか %2 件</translation>
    </message>
    <message>
        <source>This cartridge uses mapper %1, which MMC TYPE cannot select: MMC TYPE stays as it was.</source>
        <translation>このカートリッジはマッパー %1 を使いますが、MMC タイプでは選べません。MMC タイプは変わっていません。</translation>
    </message>
    <message>
        <source>There is no mapper script for mapper %1 (mapper/%1.nut): Dump, Read RAM, Write RAM and FLASH cannot run for this cartridge.</source>
        <translation>マッパー %1 のスクリプト（mapper/%1.nut）がありません。このカートリッジではダンプ、RAM 読み出し、RAM 書き込み、ROM 書き込みを実行できません。</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, but RAM SIZE is %3 bytes: choose a save file of that size, or set RAM SIZE to the size of the file.</source>
        <translation>%1 は %2 バイトですが、RAM サイズは %3 バイトです。同じサイズのセーブファイルを選ぶか、RAM サイズをファイルのサイズに合わせてください。</translation>
    </message>
    <message>
        <source>FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, CHR %4 KB)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>ROM 書き込みは、ダンパーに挿したカートリッジの PRG と CHR のメモリを消去してから、次のファイルを書き込みます：
%1
（マッパー %2、PRG %3 KB、CHR %4 KB）

カートリッジにいま入っている内容はすべて失われます。消去しますか？</translation>
    </message>
    <message>
        <source>FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:
%1
(mapper %2, PRG %3 KB, no CHR)

Whatever the cartridge holds now is lost. Erase it?</source>
        <translation>ROM 書き込みは、ダンパーに挿したカートリッジの PRG メモリを消去してから、次のファイルを書き込みます：
%1
（マッパー %2、PRG %3 KB、CHR なし）

カートリッジにいま入っている内容はすべて失われます。消去しますか？</translation>
    </message>
    <message>
        <source>Erase the cartridge?</source>
        <translation>カートリッジを消去しますか？</translation>
    </message>
    <message>
        <source>FLASH not started: nothing was erased.</source>
        <translation>ROM 書き込みは始めていません。何も消去していません。</translation>
    </message>
    <message>
        <source>View image…</source>
        <translation>イメージを見る…</translation>
    </message>
    <message>
        <source>Show the CHR of a ROM image as tiles and check the image!</source>
        <translation>ROM イメージの CHR をタイルで表示し、イメージを検査します！</translation>
    </message>
    <message>
        <source>View ROM image...</source>
        <translation>ROM イメージを見る...</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>Viewing image:</source>
        <translation>表示するイメージ：</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMC タイプ：</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>ミラーリング：</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRG サイズ：</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHR サイズ：</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAM サイズ：</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>旧型 NES アダプターを使う</translation>
    </message>
    <message>
        <source>Read twice and compare</source>
        <translation>2 回読んで比較する</translation>
    </message>
    <message>
        <source>Dump and Read RAM read the cartridge twice and fail when the reads differ.</source>
        <translation>「ダンプ」と「RAM 読み出し」でカートリッジを 2 回読み、結果が違えば失敗にします。</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Press &quot;Update Firmware&quot; to update firmware.</source>
        <translation>「ファームウェア更新」を押すとファームウェアを更新します。</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Starting update firmware , pelase wait...</source>
        <translation>ファームウェアの更新を開始しました。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作に失敗しました。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功しました！</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>Update firmware successful.</source>
        <translation>ファームウェアの更新に成功しました。</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Harvo Cartridge Driver/Dumper</source>
        <translation>Harvo カートリッジドライバー/ダンパー</translation>
    </message>
    <message>
        <source>* Script engine: a Squirrel 3.1 compatible script engine written for this tool.
  The Squirrel language was designed by Alberto Demichelis.
* GUI library: Qt %1
  Copyright (C) The Qt Company Ltd. and other contributors, used under the GNU LGPL version 3.</source>
        <translation>* スクリプトエンジン：このツールのために書かれた Squirrel 3.1 互換のスクリプトエンジン。
  Squirrel 言語の設計者は Alberto Demichelis です。
* GUI ライブラリ：Qt %1
  Copyright (C) The Qt Company Ltd. およびその他の貢献者。GNU LGPL バージョン 3 に基づいて使用しています。</translation>
    </message>
    <message>
        <source>FC Cartridge Dumper</source>
        <translation>FC カートリッジダンパー</translation>
    </message>
    <message>
        <source>Copyright (C) %1
%2</source>
        <translation>Copyright (C) %1
%2</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Web サイト：</translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>メール：</translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>このプログラムと本体をあわせた一式で、次のことができます：
- 手持ちのカートリッジからゲームのバックアップを作り、PC で遊ぶ
- カートリッジと PC の間でセーブデータをやり取りする
- 自作のゲームを実機で直接テストする
  （書き換え可能なカートリッジが必要です）。
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>Can not open RI Duduri.</source>
        <translation>ダンパーのボリュームが見つかりません。ダンパーを接続してドライブが現れるまで待ってください。このツールが探さない場所にマウントされる場合は、環境変数 VU3_DUMPER にそのマウント先のフォルダーを設定してから、ツールを起動し直してください。</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>デバイスの初期化に失敗しました。</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>メモリを確保できませんでした。</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>不明な操作です。</translation>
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
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>Job aborted.</source>
        <translation>処理を中止しました。</translation>
    </message>
    <message>
        <source>Verified: </source>
        <translation>照合済み：</translation>
    </message>
    <message>
        <source>No known cartridge has these checksums.</source>
        <translation>このチェックサムを持つ既知のカートリッジはありません。</translation>
    </message>
    <message>
        <source>Warning: the PRG differs from the cartridge Info identified, which has </source>
        <translation>警告：PRG が「情報」で識別したカートリッジと一致しません。データベースの値：</translation>
    </message>
    <message>
        <source>Warning: the CHR differs from the cartridge Info identified, which has </source>
        <translation>警告：CHR が「情報」で識別したカートリッジと一致しません。データベースの値：</translation>
    </message>
    <message>
        <source>Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.</source>
        <translation>考えられる原因：MMC タイプ、PRG サイズ、CHR サイズの設定違い、または端子の汚れ。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes; %3 are needed.</source>
        <translation>%1 は %2 バイトしかありません。%3 バイト必要です。</translation>
    </message>
    <message>
        <source>Reading everything a second time to compare...</source>
        <translation>比較のため、もう一度すべてを読み出しています...</translation>
    </message>
    <message>
        <source>The two reads differ at PRG offset 0x</source>
        <translation>2 回の読み出し結果が一致しません。最初の違いは PRG オフセット 0x</translation>
    </message>
    <message>
        <source>The two reads differ at CHR offset 0x</source>
        <translation>2 回の読み出し結果が一致しません。最初の違いは CHR オフセット 0x</translation>
    </message>
    <message>
        <source>The two reads differ at save RAM offset 0x</source>
        <translation>2 回の読み出し結果が一致しません。最初の違いはセーブ RAM オフセット 0x</translation>
    </message>
    <message>
        <source>Usually the contacts are dirty: clean them, re-seat the cartridge and try again.</source>
        <translation>多くの場合、端子の汚れが原因です。端子を掃除し、カートリッジを差し直してからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The dumper is gone: it was unplugged, or its drive was removed, during the job.</source>
        <translation>ダンパーが見つかりません: 処理の途中で取り外されたか、ドライブが取り除かれました。</translation>
    </message>
    <message>
        <source>The header of %1 announces no PRG data.</source>
        <translation>%1 のヘッダーには PRG データがありません。</translation>
    </message>
    <message>
        <source>Warning: %1 from 0x%2 to 0x%3 is all 0x%4: no data: check the cartridge&apos;s contacts</source>
        <translation>警告：%1 の 0x%2 から 0x%3 まですべて 0x%4 です：データがありません：カートリッジの端子を確認してください</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s second half repeats its first: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 の後半は前半の繰り返しです：カートリッジは %3 KB ではなく %2 KB かもしれません</translation>
    </message>
    <message>
        <source>Warning: %1&apos;s four quarters are the same: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 を 4 等分した部分がすべて同じです：カートリッジは %3 KB ではなく %2 KB かもしれません</translation>
    </message>
    <message>
        <source>Warning: %1 is %4 copies of its first %2 KB: the cartridge may have %2 KB, not %3 KB</source>
        <translation>警告：%1 は先頭 %2 KB の %4 回の繰り返しです：カートリッジは %3 KB ではなく %2 KB かもしれません</translation>
    </message>
    <message>
        <source>The image shows no repeated half and no blank 8 KB unit.</source>
        <translation>イメージに繰り返された半分も、空の 8 KB 単位もありません。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>dump core script error
</source>
        <translation>マッパースクリプトの実行エラー
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>SRAM の読み出しを開始...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAM の読み出しが完了しました。</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>SRAM の書き込みを開始...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAM の書き込みが完了しました。</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>PRG のダンプを開始...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRG のダンプが完了しました。</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>CHR のダンプを開始...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHR のダンプが完了しました。</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>PRG の消去を開始...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRG の消去が完了しました。</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>CHR の消去を開始...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHR の消去が完了しました。</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>PRG の書き込みを開始...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRG の書き込みが完了しました。</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>CHR の書き込みを開始...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHR の書き込みが完了しました。</translation>
    </message>
    <message>
        <source>argument number error</source>
        <translation>引数の数が正しくありません</translation>
    </message>
    <message>
        <source>argument type error</source>
        <translation>引数の型が正しくありません</translation>
    </message>
    <message>
        <source>1st argument must be d (userpointer)</source>
        <translation>第 1 引数は d（userpointer）でなければなりません</translation>
    </message>
    <message>
        <source>PRG: the script moved %1 of %2 bytes.</source>
        <translation>PRG: スクリプトが転送したのは %2 バイト中 %1 バイトです。</translation>
    </message>
    <message>
        <source>CHR: the script moved %1 of %2 bytes.</source>
        <translation>CHR: スクリプトが転送したのは %2 バイト中 %1 バイトです。</translation>
    </message>
    <message>
        <source>Save memory: the script moved %1 of %2 bytes.</source>
        <translation>セーブメモリ: スクリプトが転送したのは %2 バイト中 %1 バイトです。</translation>
    </message>
    <message>
        <source>The script has no %1 function.</source>
        <translation>スクリプトに %1 関数がありません。</translation>
    </message>
    <message>
        <source>%1 was stopped after %2 instructions: it does not come to an end.</source>
        <translation>%1 は %2 命令を実行しても終わらないため、停止しました。</translation>
    </message>
    <message>
        <source>Further script output is not shown.</source>
        <translation>これ以降のスクリプトの出力は表示しません。</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge is unchanged.</source>
        <translation>何も消去しないうちに取り消しました。カートリッジは元のままです。</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun), CHR untouched.</source>
        <translation>PRG の消去中に取り消しました。PRG は消去されているかもしれません（チップは始めた消去を最後まで行います）。CHR はそのままです。</translation>
    </message>
    <message>
        <source>Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun).</source>
        <translation>PRG の消去中に取り消しました。PRG は消去されているかもしれません（チップは始めた消去を最後まで行います）。</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, CHR untouched.</source>
        <translation>取り消しました。PRG は消去済み、CHR はそのままです。</translation>
    </message>
    <message>
        <source>Cancelled: PRG erased, nothing written.</source>
        <translation>取り消しました。PRG は消去済みで、まだ何も書き込んでいません。</translation>
    </message>
    <message>
        <source>Cancelled during the CHR erase: PRG erased, CHR may be erased (a chip finishes an erase it has begun).</source>
        <translation>CHR の消去中に取り消しました。PRG は消去済み、CHR は消去されているかもしれません（チップは始めた消去を最後まで行います）。</translation>
    </message>
    <message>
        <source>Cancelled: PRG and CHR erased, nothing written.</source>
        <translation>取り消しました。PRG と CHR は消去済みで、まだ何も書き込んでいません。</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written, CHR erased.</source>
        <translation>取り消しました。PRG は一部だけ書き込み済み、CHR は消去済みです。</translation>
    </message>
    <message>
        <source>Cancelled: PRG partly written.</source>
        <translation>取り消しました。PRG は一部だけ書き込み済みです。</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR erased.</source>
        <translation>取り消しました。PRG は書き込み済み、CHR は消去済みです。</translation>
    </message>
    <message>
        <source>Cancelled: PRG written, CHR partly written.</source>
        <translation>取り消しました。PRG は書き込み済み、CHR は一部だけ書き込み済みです。</translation>
    </message>
    <message>
        <source>The %1 erase has run for %2 s, longer than the chip should need. If it never ends, press Cancel.</source>
        <translation>%1 の消去が %2 秒続いています。チップに必要な時間を超えています。終わらない場合は「キャンセル」を押してください。</translation>
    </message>
    <message>
        <source>The script does not ask the %1 flash chip for its identity; it is not checked.</source>
        <translation>スクリプトが %1 のフラッシュチップに ID を問い合わせないため、チップは確認されません。</translation>
    </message>
    <message>
        <source>No flash chip answers on %1: this cartridge cannot be written. Nothing was erased.</source>
        <translation>%1 でフラッシュチップが応答しません。このカートリッジには書き込めません。何も消去していません。</translation>
    </message>
    <message>
        <source>%1 flash chip: %2, %3 KB (maker 0x%4, device 0x%5).</source>
        <translation>%1 のフラッシュチップ：%2、%3 KB（メーカー 0x%4、デバイス 0x%5）。</translation>
    </message>
    <message>
        <source>%1 flash chip: maker 0x%2, device 0x%3, a chip this tool does not know.</source>
        <translation>%1 のフラッシュチップ：メーカー 0x%2、デバイス 0x%3。このツールが知らないチップです。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>This option takes no value:</source>
        <translation>このオプションは値を取りません：</translation>
    </message>
    <message>
        <source>This option needs a value:</source>
        <translation>このオプションには値が必要です：</translation>
    </message>
    <message>
        <source>The mapper is a number from 0 to 255:</source>
        <translation>マッパーは 0 から 255 までの数です：</translation>
    </message>
    <message>
        <source>PRG size is in KB, a multiple of 16 from 16 to 4080:</source>
        <translation>PRG サイズは KB 単位で、16 から 4080 までの 16 の倍数です：</translation>
    </message>
    <message>
        <source>CHR size is in KB, a multiple of 8 from 0 to 2040:</source>
        <translation>CHR サイズは KB 単位で、0 から 2040 までの 8 の倍数です：</translation>
    </message>
    <message>
        <source>RAM size is in KB, from 0 to 1024:</source>
        <translation>RAM サイズは KB 単位で、0 から 1024 までです：</translation>
    </message>
    <message>
        <source>Mirroring is one of h, v, 4 or auto:</source>
        <translation>ミラーリングは h、v、4、auto のいずれかです：</translation>
    </message>
    <message>
        <source>Unknown option:</source>
        <translation>不明なオプション：</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>コマンドが指定されていません。</translation>
    </message>
    <message>
        <source>Unknown command:</source>
        <translation>不明なコマンド：</translation>
    </message>
    <message>
        <source>This command needs a file name:</source>
        <translation>このコマンドにはファイル名が必要です：</translation>
    </message>
    <message>
        <source>Unexpected argument:</source>
        <translation>余分な引数：</translation>
    </message>
    <message>
        <source>This command takes no cartridge settings:</source>
        <translation>このコマンドはカートリッジの設定を受け付けません：</translation>
    </message>
    <message>
        <source>Only dump and read-ram read twice:</source>
        <translation>2 回読めるのは dump と read-ram だけです：</translation>
    </message>
    <message>
        <source>This command does not use the dumper:</source>
        <translation>このコマンドはダンパーを使いません：</translation>
    </message>
    <message>
        <source>FLASH erases the cartridge and then writes %1 to it (mapper %2, PRG %3 KB, CHR %4 KB). Continue? [y/N] </source>
        <translation>FLASH はカートリッジを消去してから %1 を書き込みます（マッパー %2、PRG %3 KB、CHR %4 KB）。続けますか？ [y/N] </translation>
    </message>
    <message>
        <source>Not confirmed: nothing was erased.</source>
        <translation>確認されなかったため、何も消去していません。</translation>
    </message>
    <message>
        <source>The cartridge is not in the database, so its settings are not guessed: give %1.</source>
        <translation>このカートリッジはデータベースにないため、設定を推測しません：%1 を指定してください。</translation>
    </message>
    <message>
        <source>Cannot read the file:</source>
        <translation>ファイルを読み込めません：</translation>
    </message>
    <message>
        <source>Not an iNES ROM image (.nes):</source>
        <translation>iNES の ROM イメージ（.nes）ではありません：</translation>
    </message>
    <message>
        <source>The image is shorter than its header says:</source>
        <translation>イメージがヘッダーの示すサイズより短いです：</translation>
    </message>
    <message>
        <source>Header: mapper %1, PRG %2 KB, CHR %3 KB</source>
        <translation>ヘッダー：マッパー %1、PRG %2 KB、CHR %3 KB</translation>
    </message>
    <message>
        <source>Cartridge key: </source>
        <translation>カートリッジのキー：</translation>
    </message>
    <message>
        <source>The header says mapper %1, the database says mapper %2.</source>
        <translation>ヘッダーはマッパー %1、データベースはマッパー %2 です。</translation>
    </message>
    <message>
        <source>The key is that of %1 (what Info would identify).</source>
        <translation>キーは %1 のものです（Info ではこのカートリッジと判定されます）。</translation>
    </message>
    <message>
        <source>Unknown image: no cartridge in the database has these checksums or this key.</source>
        <translation>不明なイメージ：このチェックサムやキーを持つカートリッジはデータベースにありません。</translation>
    </message>
    <message>
        <source>Interrupted: the job stops now and writes no file.</source>
        <translation>中断しました：ジョブはすぐに止まり、ファイルは書き込みません。</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before its next erase. Press Ctrl-C again to stop at once (the cartridge may then be left partly written).</source>
        <translation>キャンセルしています：ジョブは次の消去の前に止まります。すぐに止めるにはもう一度 Ctrl-C を押してください（カートリッジが途中まで書き込まれた状態になることがあります）。</translation>
    </message>
    <message>
        <source>Stopping now: the cartridge may be left partly written.</source>
        <translation>すぐに止めます：カートリッジが途中まで書き込まれた状態になることがあります。</translation>
    </message>
    <message>
        <source>Try &apos;vu3-cli --help&apos;.</source>
        <translation>&apos;vu3-cli --help&apos; を参照してください。</translation>
    </message>
    <message>
        <source>Cannot read the mapper scripts:</source>
        <translation>マッパースクリプトを読み込めません：</translation>
    </message>
    <message>
        <source>Mapper scripts in %1:</source>
        <translation>%1 のマッパースクリプト：</translation>
    </message>
    <message>
        <source>%1  %2; save: %3; flash: %4; records: %5 licensed, %6 in all</source>
        <translation>%1  %2、セーブ：%3、フラッシュ：%4、レコード：ライセンス品 %5 件、全 %6 件</translation>
    </message>
    <message>
        <source>The scripts cover %1 of %2 licensed records (%3) and %4 of %5 records in all (%6) of the built-in database.</source>
        <translation>スクリプトは内蔵データベースのライセンス品 %2 件のうち %1 件（%3）、全 %5 件のうち %4 件（%6）に対応しています。</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>残り %1</translation>
    </message>
    <message>
        <source>%1% (%2 of %3 bytes)</source>
        <translation>%1%（%2 / %3 バイト）</translation>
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
        <translation>使い方：vu3-cli [オプション] コマンド [ファイル]

コマンド：
  info              ダンパーに挿したカートリッジを調べる
  dump OUT.nes      カートリッジを ROM イメージにダンプする
  read-ram OUT.sav  カートリッジのセーブメモリをファイルに読み出す
  write-ram IN.sav  セーブファイルをカートリッジのセーブメモリに書き込む
  flash IN.nes      フラッシュカートリッジを消去して ROM イメージを書き込む
  verify FILE.nes   ROM イメージをチェックサムで調べる（ダンパー不要）
  boards            対応ボードとデータベースのカバー率を表示する
  view FILE.nes     ROM イメージに繰り返された半分や空の部分がないか調べ、
                    --png で CHR をタイルシートに描く（ダンパー不要）

dump、read-ram、write-ram のカートリッジ設定（既定は Info で分かった値。
不明なカートリッジでは指定が必要）：
  --mapper N        iNES マッパー番号（0 から 255）
  --prg KB          PRG ROM のサイズ（KB）
  --chr KB          CHR ROM のサイズ（KB、なしは 0）
  --mirroring M     h、v、4、auto のいずれか
  --ram KB          セーブメモリのサイズ（KB、なしは 0）
  --read-twice      dump と read-ram で全体を 2 回読み、一致しなければ失敗する
                    （Info で判定できないカートリッジでは常にそうする）

view のオプション：
  --png OUT.png     タイルシートを書き出す：8x8 のタイルを 1 行に 16 個、
                    8 KB ごとに 4 KB のパターンテーブル 2 つを横に並べる
  --palette NAME    シートの色：grey（既定）、green、nes のいずれか

その他のオプション：
  --old-adapter     旧型のファミコン→NES 変換アダプターを使っている
  --yes, -y         消去の前に確認せずにフラッシュする
  --json            テキストの代わりに JSON オブジェクトを 1 つ出力する
  --dumper PATH     ダンパーのマウントポイント（環境変数 VU3_DUMPER と同じ）
  --version         バージョンを表示する
  --help, -h        このヘルプを表示する

Ctrl-C はダンプとセーブの読み出しをすぐに止め、ファイルは書き込みません。
フラッシュとセーブの書き込みは次の消去の前にキャンセルし、もう一度
Ctrl-C を押すとすぐに止めます。

終了ステータス：0 完了（info、verify：既知）、1 失敗または拒否（info、
verify：不明、view：タイルシートを書き出さなかった）、2 ダンパーがない、カートリッジまたはファイルを読めない、
64 コマンドラインの誤り、130 Ctrl-C で停止。
</translation>
    </message>
    <message>
        <source>Unknown palette (see --help):</source>
        <translation>不明なパレット（--help を参照）：</translation>
    </message>
    <message>
        <source>Only view takes this option:</source>
        <translation>このオプションは view 専用です：</translation>
    </message>
</context>
<context>
    <name>TileSheetView</name>
    <message>
        <source>Grey</source>
        <translation>グレー</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>グリーン</translation>
    </message>
    <message>
        <source>NES colours</source>
        <translation>NES の色</translation>
    </message>
    <message>
        <source>This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.</source>
        <translation>このボードは CHR RAM を使っています：グラフィックは PRG の中にあるため、表示するタイルシートはありません。</translation>
    </message>
    <message>
        <source>The CHR is too large to show as a tile sheet (%1 KB).</source>
        <translation>CHR が大きすぎてタイルシートとして表示できません（%1 KB）。</translation>
    </message>
    <message>
        <source>Tile sheet saved: %1 (%2 x %3 pixels)</source>
        <translation>タイルシートを保存しました：%1（%2 x %3 ピクセル）</translation>
    </message>
    <message>
        <source>The tile sheet could not be saved as %1: %2</source>
        <translation>タイルシートを %1 として保存できません: %2</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>PNG で保存</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>パレット：</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>拡大：</translation>
    </message>
    <message>
        <source>CHR tile sheet - %1</source>
        <translation>CHR タイルシート - %1</translation>
    </message>
    <message>
        <source>Save tile sheet as...</source>
        <translation>タイルシートの保存先...</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
</context>
</TS>
