<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Soft dots</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Flowing gradient</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Aesthetic fluid</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Grid array</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macaron</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Starry purple</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Peach</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Sea salt</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Evening glow</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavender</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Purple night</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Forest</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cyber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Nightfall</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Morning mist</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Candy</translation>
    </message>
</context>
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
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Not enough memory: the scrolling capture has stopped.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="vanished">Quit</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel could not register shortcuts</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scrolling capture</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Screen recording</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Record guide</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Pin clipboard</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot history</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Text recognition</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Conflicts with “%1”</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Cell width</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Cell height</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Corner radius</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Canvas rotation</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Cell rotation</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>An X11 session is needed</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel needs an X11 (Xorg) session to take screenshots.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Log out, choose an X11 (Xorg) session on the login screen, log in again and take the screenshot again.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Whole Screen</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Select Area…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Record One App Only:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>No guides yet</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 steps)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Stop Recording Guide (%1 steps)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Guide Recording Scope</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Close All Pins</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Turn Off Click-Through on Pins</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Screenshot History…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Edit Image…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Open Recording…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Recent Guides</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Account…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>User Guide…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Send Feedback…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Quit Kivrel</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Line width (scroll to adjust)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>没有可保存的图片</source>
        <translation>No image to save</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>No save folder specified</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Could not create the folder: %1</translation>
    </message>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Could not write the file: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>en</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Could not create the PDF document</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Could not create the image folder: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Could not write the image: %1</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>button</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>link</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>drop-down menu</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>menu</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>menu item</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>radio button</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>input field</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>list item</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Press a key</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Press %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Press %2 in %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Double-click</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Double-click in %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Right-click</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Right-click in %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Click in %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Right-click “%1”</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Right-click the “%1” %2</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Double-click “%1”</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Double-click the “%1” %2</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Click “%1”</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Click the “%1” %2</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>How to use %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Guide %1</translation>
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
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Screen recording permission not granted</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Cannot read the screen picture</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Invalid key combination</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Unsupported key</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>This shortcut is already used by another application</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Registration failed (error code %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Cannot connect to the X display server</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>The X display server does not support XInput2; input cannot be monitored</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Cannot listen to input events</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>Input monitoring permission has not been granted</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Could not capture the display</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>No display to capture</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Screen recording permission not granted</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Screen capture timed out</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Screen recording permission not granted</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>The clipboard holds nothing to pin</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Screenshot failed</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>The screen capture did not finish within %1 s and was cancelled. Please try again.</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>The screenshot was not saved to the history (%1). Check the free disk space and that the folder %2 is writable.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot history</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>updating a record</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>new screenshot</translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>The image file of this history record is missing</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Save Screenshot</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Images (*.png *.jpg)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation type="vanished">Could not write: %1</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>找不到录制文件</source>
        <translation>Recording not found</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>There is no such file: %1</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>The capture history index held damaged text; it was read with replacement characters, and its %n record was kept. The original file was kept as %1.</numerusform>
            <numerusform>The capture history index held damaged text; it was read with replacement characters, and all %n records were kept. The original file was kept as %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>The capture history index was damaged and has been moved to %1; %n record was restored from the backup.</numerusform>
            <numerusform>The capture history index was damaged and has been moved to %1; %n records were restored from the backup.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>The capture history index was damaged and has been moved to %1; there was no usable backup.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>%n more screenshot was found and given back to the history.</numerusform>
            <numerusform>%n more screenshots were found and given back to the history.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>No system tray here: use Kivrel from this window</translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Tile</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Top centre</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Bottom centre</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Hour (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>上午/下午</source>
        <translation>AM/PM</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::OcrService</name>
    <message>
        <source>找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）</source>
        <translation>OCR models not found (run scripts/fetch_ocr_models.sh to download them into models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Failed to load the OCR models</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Could not load the OCR models: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>det 没有输出</source>
        <translation>Text detection gave no output</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>Text detection output has an unexpected shape</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>Text detection output is smaller than its input</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Text detection failed: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>Text recognition gave no output</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>Text recognition output has an unexpected shape</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>Text recognition output is empty</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Text recognition failed: %1</translation>
    </message>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>The OCR model file is missing: %1 (run scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>The recognition dictionary is empty: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Could not load the OCR models: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>The text recognition engine is not ready</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>The image is too small</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Cannot read the image</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Wedge</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Double-headed</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Freehand</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Smart lines: marking across text highlights whole lines (needs text recognition)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Smart lines</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Click or drag to erase the annotations you touch</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Blur strength</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Mosaic block size</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Remove only the subject, keep the background in the box</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Fill the whole box</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Outlined</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>1 2 3</source>
        <translation>1 2 3</translation>
    </message>
    <message>
        <source>A B C</source>
        <translation>A B C</translation>
    </message>
    <message>
        <source>a b c</source>
        <translation>a b c</translation>
    </message>
    <message>
        <source>一 二 三</source>
        <translation>一 二 三</translation>
    </message>
    <message>
        <source>I II III</source>
        <translation>I II III</translation>
    </message>
    <message>
        <source>i ii iii</source>
        <translation>i ii iii</translation>
    </message>
    <message>
        <source>序号：改了之后，后面的序号自动顺延（没选中序号时 = 下一个要放的序号）</source>
        <translation>Number: later numbers follow on when you change it (with no number selected, this is the next one placed)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Scroll on the picture to change the zoom</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>More colours</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Current colour</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>More colours / My colours</translation>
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
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift switch · C copy</translation>
    </message>
    <message>
        <source>此功能尚未开放</source>
        <translation>Not available in this version yet</translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Select the area to stitch first</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>The selection is too small: a scrolling capture needs a larger area</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Nothing was stitched: scroll the page and try again</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Drag to select the area to recognise first</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>This version does not include text recognition</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Recognising...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Text recognition failed. Please try again</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>No text was recognised. Please try again</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Selected text copied</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>All text copied</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 are tucked away here: click the arrow to expand, or configure the bar yourself</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + drag</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + wheel</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Change thickness</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Keep it square</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Keep it round</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Straight line from the start to the cursor</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Highlight the whole box</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Click / drag</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Erase the annotations touched</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Add a number</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Type text for the selected number</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Change font size</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Box the area to obscure</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Change mosaic / blur strength</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Cover the content with the surrounding background</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Box the area to highlight, the rest is dimmed</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Square / circle</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Type text</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>The watermark appears as you type in the attribute bar</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Click a time block</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Insert the current time (Backspace deletes the whole block)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Change opacity</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Change size</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Box the area to magnify</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Change magnification</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Add text</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Cancel the screenshot</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Quick copy</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Select full screen</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copy selection</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Save screenshot</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Previous screenshot in history</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Next screenshot in history</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Quick record</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Cursor, clicks and keys are recorded into the video; a save dialog follows</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Record GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>As above, converted to an animated GIF at the end</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Record and edit</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Cursor and keys are kept separate; add effects in the editor afterwards</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Adjust the recorded area</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Cancel recording</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Drag over text</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Select like text (across lines)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Click text</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Select the whole line (Ctrl / Shift for more)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Copy the selected text (none selected = all)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Close text recognition</translation>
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
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Add the current colour to the palette</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Press the new shortcut…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Text recognition</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Close text recognition (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Copy selected lines (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Open in Annotation Tools…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Image</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Upload to Cloud</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Extract Text</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Copy Selected Text</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Exit Text Selection</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Rounded Corners</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Click-Through</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Recognising text…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Text recognition failed</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>No text found</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Drag to select text · %1 to copy · Esc to exit</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Selected text copied</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>All text copied</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>录制视频</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Record GIF</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Select an area and annotate it.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scrolling capture</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Select an area, then scroll and stitch automatically.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Start / stop a screen recording.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Record a guide</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Start / finish recording a step guide.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Pin clipboard</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Pin the image on the clipboard.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot history</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Open the screenshot history.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Open the image editor.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Text recognition</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Select an area and recognise its text.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Stop recording (optional)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Optional: pressing the Recording key again usually stops it.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Runs in the tray after you log in.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow system</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Scroll up = larger</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Scroll down = larger</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Wheel zoom direction</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Zoom, stroke width and font size all follow this direction</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Appearance and language</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Could not change it: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Initial pin opacity</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + wheel adjusts it at any time.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>New pins let clicks through</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Turn it off again from the tray icon.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Record system audio</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>The default in the recording panel.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Click effect</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Shows a ripple where you click.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Key captions</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Shows the keys you press.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Turn on the microphone and camera in the recording panel when you need them; access is asked for on first use.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Open the editor when recording ends</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Mark clicks with a red circle</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Each step gets a marker automatically; change it in the editor.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Key trigger</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Pressing this key also records a step; clear it to record clicks only.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guides</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Select full screen</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copy selection</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Save screenshot</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Previous in history</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Next in history</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>On the capture screen Ctrl and Super work alike.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Restore default shortcuts</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Global shortcuts</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Capture screen shortcuts</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Conflicts with “%1”</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation>Sign in to your Kivrel account</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation>Sign in to share screenshots and recordings through the cloud.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Kivrel Settings</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Not signed in</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Drag a tool: release within the toolbar to move it; drag it into “Available tools” below to collapse it; drag it back to show it. A click also switches it. Collapsed tools sit behind the expand arrow at the end of the capture toolbar.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Toolbar layout</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Available tools (drop here to collapse)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Smart erase</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Long shot</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Configure tool bar</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Show hidden tools</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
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
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Open the settings window after start-up.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Open the screenshot history after start-up.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Take a screenshot right after start-up.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Run this session in the given language (system, zh, en, …) without storing it in the settings.</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>A .kivrel recording to open.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel needs an X11 desktop session: DISPLAY is not set.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel needs an X11 desktop session: cannot connect to the display %1.</translation>
    </message>
</context>
</TS>
