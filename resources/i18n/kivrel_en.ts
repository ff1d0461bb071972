<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Use</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Set password</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>取色</source>
        <translation>Pick colour</translation>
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
