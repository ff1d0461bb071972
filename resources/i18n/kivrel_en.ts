<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Applies system / zh / en in turn, prints the results of the app&apos;s and Qt&apos;s own translations, then exits (for diagnostics).</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel screenshot / annotation / pin tool</translation>
    </message>
</context>
</TS>
