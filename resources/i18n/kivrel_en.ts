<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Cannot reach the server. Check your network and try again.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>The verification e-mail could not be sent. Please try again later.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>The verification code is wrong or has expired. Please request a new one.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Too many wrong codes. Please request a new verification code.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Too many requests. Please try again in %1 seconds.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Too many requests. Please try again later.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Your sign-in has expired. Please sign in again.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>The server sent a reply that could not be understood. Please try again later.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>The e-mail address is not valid.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>You declined this sign-in on the web page.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Sign-in timed out (the code is valid for 10 minutes). Click “Sign in with browser” again.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>This version does not support signing in with the browser.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>The operation failed (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Another file is being uploaded. Please try again later.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Upload cancelled.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>The file could not be read, so it cannot be uploaded.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Sign in to your account to share through cloud storage.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>Cloud storage needs a subscription.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Your cloud storage subscription has ended; storage is read-only and uploads are not possible.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>Cloud storage is full. Delete some files first.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>The file is larger than the size limit for a single file.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Files of this type cannot be shared yet.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>No pictures for the safety check could be made from this file. Please try another file.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>This file is under review and cannot be deleted for now.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>The expiry must lie in the future and at most 10 years ahead.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>The password needs 4–64 characters.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>This image did not pass the automatic safety check (or was reported), so no share link can be made. If this is a mistake, please contact </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Network connection failed</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Not signed in or sign-in expired</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>No cloud storage subscription</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Cloud storage subscription ended</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Cloud storage full</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>File type not supported</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Failed the automatic safety check (or reported)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Could not make safety-check pictures</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Subscribed</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Payment failed</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Expired (read-only)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Not subscribed</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Renews on %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Subscription active</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Storage %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>The store is retrying the payment; check your payment method under Manage subscription.</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Usable until %1, then read-only.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Subscription cancelled.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>You can download and delete what is there; subscribe again to upload and sync.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>The read-only period is over and cloud content will be removed. Subscribe again to use it.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>With a cloud subscription you can upload screenshots and recordings, create share links and sync settings across devices.</translation>
    </message>
</context>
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
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Filled arrow</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Line arrow</translation>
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
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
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
    <message>
        <source>图像缺失</source>
        <translation>Image missing</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Older</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Last 3 days</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Pinned</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Edited</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Unfinished</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exported</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Click to choose an image, or drag one here</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Custom colour</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Click to remove the tag “%1”</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Export HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>HTML documents (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Export Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Markdown documents (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Export Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Word documents (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Export PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>PowerPoint presentations (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Export SCORM package</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>SCORM 1.2 packages (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Export JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Untitled)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Line width (scroll to adjust)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Actual size (100%)</translation>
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
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Recording a guide needs to hear clicks anywhere on the desktop, which this desktop session (Wayland) does not allow. Choose an X11 session on the login screen (such as “GNOME on Xorg”) and try again.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Cannot create the guide folder</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Region %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Whole Screen</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Cannot start taking frames (screen recording permission needed)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Cannot listen to mouse clicks</translation>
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
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom right</translation>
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
        <source>已保存</source>
        <translation>Saved</translation>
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
    <message>
        <source>录制指南</source>
        <translation>Record Guide</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Finish the current screenshot or screen recording first.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Guide saved. Open it from “Recent Guides” in the tray menu.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>The guide was not saved (%1): %2</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Choose an Image to Edit</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Could Not Open</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Cannot read the image: %1</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>The image file no longer exists; the entry was removed from the history</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Recording failed</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Recording permission</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>recording</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Camera unavailable</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>No microphone access</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>No camera access</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Allow Kivrel in System Settings › Privacy &amp; Security › Microphone, then start the recording again</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Allow Kivrel in System Settings › Privacy &amp; Security › Camera, then start the recording again</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Permission not granted</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>You can turn it on later in System Settings › Privacy &amp; Security</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Export finished</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Cannot open the recording</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Open Recording</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Kivrel recording / video (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Recording not saved</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Screen recording</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Not a file: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Couldn&apos;t open the guide: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Share link taken down</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>“%1” failed the automatic safety check; its link no longer works.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 files failed the automatic safety check; their links no longer work.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Could not change the link</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Link updated</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · password set</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · no password</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Action failed</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Link disabled</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Visitors can no longer open it; the file stays in the cloud</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Could not delete</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Deleted from the cloud</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>The link no longer works; the local history keeps the record</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Could not rename</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Renamed</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Sharing failed</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Uploading…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Upload complete</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Upload failed</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Upload complete</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Uploading %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Kivrel recording %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Files uploaded: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Links copied: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>The disk is full: the disk holding %1 has no free space left</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>The disk is full: the disk holding %1 needs at least %2 free</translation>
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
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>Screen recording is unavailable: the recording component cannot be loaded</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Cannot create the recording folder: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>The camera cannot record: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>Input monitoring is not allowed: this recording will not record the mouse or keys. Allow Kivrel in System Settings › Privacy &amp; Security › Input Monitoring, then record again.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>The recording did not start: the recording component did not respond</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>No microphone access: allow Kivrel in System Settings › Privacy &amp; Security › Microphone</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Recording failed</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Could not join the recorded parts: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Save GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Save Recording</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Could not write: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Making the GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>Could not make the GIF: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 is full, so the recording was not saved (it is still intact). Please choose another location.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>Recovered %n recording cut short at %1. Open it from the history.</numerusform>
            <numerusform>Recovered %n recordings cut short, the last at %1. Open them from the history.</numerusform>
        </translation>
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
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Watermark text; click the clock to insert the time</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Insert time</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Watermark layout</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Watermark text</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>This ratio would make the canvas larger than can be exported (at most 65,535 pixels a side), so it was not applied.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>No background</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>A generated gradient background</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Use a photo as the background</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Use the picture itself, blurred, as the background</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>No background. Padding, corners and shadow below can still be adjusted.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Picture colours</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Random palette</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Seed  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Upload photo</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Photo chosen · click to change</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Blur strength</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Padding</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Choose a background photo</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Choose a picture to blur</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>No background</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Padding</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>More settings</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Itself</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Use this picture itself (blurred) as the background</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Wallpaper</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Use the current desktop wallpaper as the background</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>My photo</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Click to change the photo</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Choose a photo of your own as the background</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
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
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Text too long: only the first %1 characters are kept</translation>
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
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Scroll the page to start stitching</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Hexadecimal colour value (for example F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Restore the 10 preset colours (undoes colours you added, removed or reordered)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>The palette is empty: click + to add the current colour, or Reset to restore the presets. Drag a colour to reorder it</translation>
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
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Left: the original colour   Right: the new colour</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>The crop area is not valid</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Cropped</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>This version does not include text recognition</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Pick an image to start: add a background, crop, stitch and annotate, all in one place.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose Image</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Open from Clipboard</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Recent Screenshots</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>No screenshot history yet. Take a screenshot and it will show up here.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Show All (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (image missing)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Choose an Image to Edit</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>There is no image on the clipboard</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Delete This Entry</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Delete</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Delete from History</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Delete this screenshot? This cannot be undone.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Stitch</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Show Sidebar</translation>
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
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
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
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Hide Sidebar</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Stay in Stitch</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Merge into One Image First</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Cropping and rotating need the stitched images merged into one image first; the gaps between them become transparent. After merging, each image can no longer be moved or resized on its own.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>The annotations are damaged; only the image was opened</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import Images</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>There is no image to export</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>The image is too large to export: scale down the stitched images or crop, then try again</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>The image could not be rendered; nothing was exported</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotate</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Choose a tool to adjust its style here.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Rotate and Flip</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Rotate Left 90°</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Rotate Image</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Rotating first merges the background and the annotations into the image; they can no longer be edited afterwards. Continue?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Flip Horizontally</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Mirror Image</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Flipping first merges the background and the annotations into the image; they can no longer be edited afterwards. Continue?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Pick Screenshot</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>%1 inserted</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Snap Automatically</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Drop images here or use the buttons above; drag an image to move it, drag its corners to resize it, click × at its top right to remove it.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>You can come back here at any time to move and resize the images; annotations do not move with them. Before cropping or rotating, click “Merge” to make one image; gaps become transparent.</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Eyedropper: click here, then click anywhere on the screen to pick its colour (Esc cancels)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Send Feedback</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Tell us what went wrong or what you would like. Leave your e-mail address and we will reply to you directly.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Feature idea</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Other question</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>What happened? What did you expect? The more precise the steps to reproduce it, the better.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>Contact e-mail (optional, for our reply)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Add Screenshots…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Paste Image from Clipboard</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Choose Screenshots</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Include environment details</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Include the recent log (up to 500 KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>You can add at most %1 screenshots.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>This picture cannot be read: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>There is no image on the clipboard.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Please write a few more words so we know what happened.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>The e-mail address is not valid (you may leave it empty).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>The feedback service is not available right now.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>A network error occurred. Your report is still here; you can try again.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>You have sent several reports recently. Please try again later (your report is still here).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Sending failed (%1). Your report is still here; try again or write to %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Received, thank you! Report number %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 attachment(s) did not upload; your text arrived in full.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Shared links · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Hide older links</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Show %1 older</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>Under review</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Deleted from the cloud</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Revoked</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Click to copy the link</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Never expires</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>expired %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expires %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Reported</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Rename cloud file…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Copied ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Rename Cloud File</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Link settings…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Revoke link…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Revoke Link</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Revoke this link? Visitors will no longer be able to open it; the file stays in the cloud.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Revoke</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Delete from cloud…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Delete from Cloud</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Delete this file from the cloud? The link stops working at once; the history entry on this computer stays.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Remove entry</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Screenshot History</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Show sidebar</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Thumbnail size</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Newest first</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Search: text, #tag, app:name</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>List</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Oldest first</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>Using %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>less than 1 MB</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Text indexed %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>No history yet. Screenshots, recordings and guides appear here once you make them.
You can also drop images here to import them.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Nothing matches.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>%1 items</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>%1 / %2 items</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Delete from History</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Hide sidebar</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Not uploaded</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Rename Tag…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Rename Tag</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Rename the tag “%1” to (an existing tag name merges the two):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Remove Tag</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Remove the tag “%1” from every item?

The items themselves are not deleted.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · %2 items</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Add tag</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Add Tag</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Tag for the %1 selected items:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>%1 selected</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Unfavourite</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Back to grid (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Download (Save As…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Previous (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Next (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Info panel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Drag into another app or the file manager</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Share…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Upload to the cloud and copy the link</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Add a note (searchable)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Add tag</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Text in image</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>No text recognised</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Recognition failed</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Open in the video editor</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Open in the guide editor</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Could not write: %1</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Guides and recording projects are deleted with them and cannot be restored; video / GIF files you saved yourself are not deleted.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Only the history entries and thumbnails are deleted; the video / GIF files themselves are kept.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">The original images and thumbnails are deleted with them and cannot be restored.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Delete this history entry?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Delete the %1 selected history entries?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Upload to the cloud and copy the link (an unchanged picture copies its existing link)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 characters</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Recognising…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Image missing</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: picture too large (%2 × %3 pixels)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: picture incomplete, the file may be cut short</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Pictures not imported</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Show in Folder</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>Moved %n entry to the trash</numerusform>
            <numerusform>Moved %n entries to the trash</numerusform>
        </translation>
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
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>not an image file</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>the image is too large to edit</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>the image cannot be read; the file may be damaged</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>Skipped %1 file(s) that are not editable images</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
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
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>The video file is missing</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>This video cannot be read</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>The GIF file is missing</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>This GIF cannot be read</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>The guide is missing or damaged</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Untitled)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>This guide has no visible steps yet</translation>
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
        <source>录制 GIF</source>
        <translation>Record GIF</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>System audio</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Click effect</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Key captions</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Record and edit</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Quick recording</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>No camera</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>No camera found</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Stop recording and save?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Discard this recording and start over?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Delete this recording? This cannot be undone.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Quick</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Mute microphone</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>This recording has no microphone</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Unmute microphone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>System audio</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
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
        <translation type="vanished">Sign in to your Kivrel account</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Sign in to share screenshots and recordings through the cloud.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Sign in</translation>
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
    <message>
        <source>屏幕录制</source>
        <translation>Screen Recording</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Needed for screenshots and recordings; restart after granting.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>needs an X11 session</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Recognises buttons inside windows (optional).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>needs the desktop&apos;s accessibility service (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Input Monitoring</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Records mouse and keys while recording (optional).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Records the microphone (optional).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>needs a working recording device</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Picture-in-picture camera (optional).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>needs read and write access to /dev/video* (the video group)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Enable All</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>System permissions</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Granted</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Not granted</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Not granted: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>All granted</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissions</translation>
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
        <source>星期</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour</translation>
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
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Window title</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>App name</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Random characters</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Not set: ask where on every save</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Save location</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Choose a folder to save in</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Save straight to the folder above</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Needs a folder; when off, you are asked every time.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Insert variable</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>File name format</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Add parts with “Insert variable”.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Use UTC time in file names</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Add @2x to HiDPI (2×) screenshot names</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Image format</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Scale HiDPI (2×) screenshots to 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Add a 1 px border to screenshots</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Image only</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Image + file</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>File only</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>What a copy puts on the clipboard</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>With a file it pastes into chats and the file manager.</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>File names</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Enter a full path (starting with / or ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>This folder does not exist.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>This folder cannot be written to.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Sample window</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Sample app</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Help and FAQ</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Terms of service</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Cannot open the page</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>Copied %1</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>Support e-mail</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Send Feedback…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Feedback and problems</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Describe a problem or an idea, screenshots welcome; leave your e-mail and we will reply</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Current version v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Show the pixel magnifier</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Show the colour panel</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift switches the format, C copies.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Colour format</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Detect windows automatically</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Hover to frame a window, click to take it.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Detect buttons / fields inside windows</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Needs the desktop&apos;s accessibility (AT-SPI) turned on.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Include the mouse pointer in screenshots</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Show tips</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Show labels in the tool bar</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Keep a screenshot history</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Press , and . while capturing to look back.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Record the address of the web page captured</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Needs accessibility (AT-SPI); works with Chromium and Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Index the text in the screenshot history</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Recognises the text in past screenshots so you can search it.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Forever</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Keep history for</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Favourites and tagged shots are never removed.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>History size limit</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Smart detection</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Magnifier and colour picker</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Screenshots and history</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>No camera found</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Sign in to use cloud storage and share screenshots and recordings.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Sign in with browser</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Fetch the account and cloud storage state again</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Account page</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Manage your profile and cloud subscription on the web</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>No system keyring is available: this sign-in lasts only while Kivrel runs; you will need to sign in again next time.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Cloud storage</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Share link lifetime</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>How long new share links stay valid.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Finish signing in in your browser. Code: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Sign in to use cloud storage</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Refreshing…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Refreshed</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Delete account</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Link settings</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Current: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Keep the current expiry</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Expires in 1 day</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Expires in 7 days</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Expires in 30 days</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Expires in 90 days</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Never expires</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Pick an expiry date</translation>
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
        <source>访问密码</source>
        <translation>Access password</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Current: set</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Current: none</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Type a new password to change it</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Set an access password</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Show / hide password</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Leave empty to keep the password; type a new one to change it</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Optional · 4–64 characters; visitors must enter it to view</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Remove the password (anyone can open the link)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Disable the link now</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Visitors can no longer open it; the file stays in the cloud</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Disable now</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expires %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Expired on %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>The password needs 4–64 characters.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Disable this share link now? Links already sent will no longer open.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Hide Step List</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Undo Step Change</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Redo Step Change</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Add Step</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Show Step List</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Document Title</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Undo Annotation</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Redo Annotation</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>This is a text step: just fill in the title and description below.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotate</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Reset Click Marker</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Apply Blur to All Steps</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>First cover what should be hidden with “Mosaic” on the current step, then click here: the same place is blurred on every other step.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Title and Description</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Collapse Title and Description</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Step title, e.g. Click the “Save” button</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Add a description (optional): why this step is done, what to watch out for…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Expand Title and Description</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Block title (leave empty to show “Tip / Warning / Note”)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Block text: more details (optional)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Guide - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>The screenshot file of this step can&apos;t be found.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>No steps yet. Click “+” on the left to add one.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>The guide wasn&apos;t saved: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>The first step can&apos;t be a sub-step</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Guide Not Saved</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>Couldn&apos;t write doc.json: %1
Closing again discards the unsaved changes.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Fill in the content below</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Fill in the title and description below</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Hidden · skipped in exports</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Text Step</translation>
    </message>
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
        <source>粘贴剪贴板里的图片</source>
        <translation>Paste Image from Clipboard</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Choose Image File…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Undo Typing</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Redo Typing</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insert Link</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Link address (http / https only)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Links must be http or https addresses</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Step deleted (Ctrl+Z / Undo brings it back)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>New Step</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Couldn&apos;t save the image: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>There is no image on the clipboard</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose Image</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>This image can&apos;t be read</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Couldn&apos;t save the cropped image: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>First cover what should be hidden with “Mosaic” on the current step</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Every step is already obscured there</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>Obscured %1 areas on %2 steps</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>First page of exports</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Cover: the first page of exports, set up on the right</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>The first page of exports; takes no step number</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Add a cover page to exports</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>e.g. Onboarding handbook for new staff</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Author / department</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>e.g. 2026-10-21 (blank: the creation date)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Accent colour</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Choose logo…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Choose a logo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>This file is not a picture: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>No logo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>The logo was not saved: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Cover off · exports leave this page out</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML document…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF document…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word document…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint presentation…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM 1.2 package…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Preview…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>No steps to preview (all are hidden)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>No steps to export (all are hidden)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Exporting…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Imported %1 steps</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Import from other guides…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 steps</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Bulleted List</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Numbered List</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insert Link</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text Color</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Clear Formatting</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Import steps from other guides</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Choose folder…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Select none</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 steps)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>There are no other guides yet. Click “Choose folder…” to pick one.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>This guide cannot be read</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Callout] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Text] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>This folder holds no guide (doc.json is missing)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Choose the folder of a guide</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Show in Document</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Hide in Document</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Make Top-Level Step</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Make Sub-Step</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Duplicate Step</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Insert Text Step Below</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Plain Text Step</translation>
    </message>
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
        <source>在下方插入提示块</source>
        <translation>Insert Callout Below</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Block Type</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Delete Step</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Preview - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Back to editing</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF document…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word document…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint presentation…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML document…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM 1.2 package…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepRecordBar</name>
    <message>
        <source>已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）</source>
        <translation>%1 clicks ignored (drags / outside the chosen app / while paused)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Discard the %1 recorded steps? This cannot be undone.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Paused · %1 steps</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>%1 steps recorded</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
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
    <message>
        <source>收起工具</source>
        <translation>Collapse tools</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Video Editor</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Hide Sidebar</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Show Sidebar</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Follow the video&apos;s aspect ratio</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Export as MP4 Video…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Export as Animated GIF…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Export and Create a Share Link…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Save as .kivrel Project…</translation>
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
        <source>分割</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Delete Clip</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Play / Pause</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Loop Playback</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>System Sound</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Zoom Timeline Out</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Zoom Timeline In</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Cannot read the video</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Cannot create a temporary folder</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Save Recording Project</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Kivrel recording (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save Failed</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>applies to the current track</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Remove Boundary (merge into the neighbouring block)</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Turn system sound and microphone on or off for each part of the recording</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>This recording has no sound. Turn on “System Sound” or “Microphone” in the panel while recording and the video will carry that track.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Block %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Sound in this block</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Click “Split” on the “%1” track of the timeline to turn it on or off for each part.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Choose Camera Video</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Videos (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Cannot read this video</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Put the camera picture over the video as picture-in-picture</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>This recording has no camera picture. Turn on “Camera” in the panel when you record to edit and it is recorded separately; or choose a video now to show as picture-in-picture.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Choose Camera Video…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Show Camera</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Show Camera (master switch)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>To place the camera differently over time, click “Split” on the timeline’s “Camera” track and set up each block.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Show camera in this block</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Apply to All Blocks</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>You can also drag the camera in the preview.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>More Settings</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>The recorded pointer and its click effects</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>This video has no recorded mouse input (only “Record to Edit” records the pointer, clicks and keys).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Show Cursor</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Click Effect</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Show Trail</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Hide When Idle</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Behaviour</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Bounce on Click</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Motion Blur</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Edge Blur</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Bounce Duration</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Click Colour</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Click Ripple</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line Width</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Show the pressed shortcuts in the video</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>This video has no recorded keys, so these settings have no effect. Keys already in the picture were recorded into it by “Quick Record” and cannot be changed; to adjust keys here, record with “Record to Edit” (it needs the “Input Monitoring” permission, with “Key Effects” on).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Show Keys</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom Left</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Bottom Centre</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom Right</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>You can also drag the keys in the preview.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Free Position</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Zooms in where you click and follows the pointer</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>This video has no recorded mouse input, so it cannot be analysed. Drag on the timeline’s “Zoom” track to add zoom segments by hand.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Smart Zoom</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>About 1.25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>About 1.5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>About 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Analyse Again</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Add Segment</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Selected Zoom Segment</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Drag the blue dashed frame in the preview to move what is magnified.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 segments. Click a purple block on the timeline to adjust it on its own.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Focus Duration</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Clear All Zoom Segments</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>This edit has overlays, zoom, a background or cuts that must be burnt in: High re-encodes at the highest bit rate and stays sharp when zoomed; without these effects the original can be kept as it is (lossless, in seconds)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Nothing to burn in: High keeps the original as it is, identical to the preview and the source file, lossless and done in seconds</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Low · Saves space</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Medium · Recommended</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>High · Ultra HD</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Original kept · %1 MB · seconds</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Mbps · %2 MB · about %3 s</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Start Export</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Video Quality</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Cannot export onto the recording being edited: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Export GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Export Video</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Animated GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Exporting… (Esc to cancel)</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Load a video first</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>The playhead is on a deleted part (there is no footage here). Move it into the clip you want to split</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>This clip is too short to split</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>The playhead is too close to the clip&apos;s edge: leave more than %1ms on each side to split</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>This recording has no such track</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>The playhead is on a deleted part (there is no footage here). Move it to where you want to split</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>The playhead is too close to a boundary: leave more than %1ms on each side to split</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>The edits in this project cannot be read</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Output size</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · recording at %3%</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>The background photo could not be written into the project</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>The project’s background photo cannot be read; the default background is used instead</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Background photo “%1” not found; the default background is used instead</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>Drag here to add a zoom segment, or analyse automatically under “Zoom” on the left</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Capture anytime</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Press the shortcut and capture any part of the screen</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Rich annotations</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Rectangle · Arrow · Pen · Text · Mosaic · Number · Spotlight · Magnifier · Watermark</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Pin to the desktop</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Pin a screenshot on screen to compare</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>History</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Go back to earlier screenshots anytime</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scrolling capture</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Scroll while capturing, stitched into one long image</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Screen Recording</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Needed for screenshots and recordings; takes effect after restarting Kivrel</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>needs an X11 session</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Detects buttons / fields in windows while capturing</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>needs the desktop&apos;s accessibility service (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Input Monitoring</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Shows clicks and keys in recordings</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Welcome to Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>The fast desktop screenshot tool</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel lives in the system tray: click its icon to take a screenshot</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Turn on these permissions for Kivrel to work</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Microphone and camera: asked for only when you turn them on in the recording panel.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Granted</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Cannot open the page</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>There is no system tray here: Kivrel’s menu is in the small window named Kivrel. Once closed, run kivrel again to open it.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Record / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Record any area of the screen and export in one click</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Image editing</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Smart erase · Backgrounds · Stitching</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Video editing</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Background · Cursor · Camera · Keystrokes · Custom zoom</translation>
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
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Also show debug messages (with timings) in the terminal and the log.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 started (log: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel is already running: the request was passed on to it, this process exits</translation>
    </message>
</context>
</TS>
