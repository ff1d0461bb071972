<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Keine Verbindung zum Server. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>Die E-Mail mit dem Bestätigungscode konnte nicht gesendet werden. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>Der Bestätigungscode ist falsch oder abgelaufen. Bitte fordern Sie einen neuen an.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Zu viele falsche Bestätigungscodes. Bitte fordern Sie einen neuen Code an.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Zu viele Anfragen. Bitte versuchen Sie es in %1 Sekunden erneut.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Zu viele Anfragen. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Die Anmeldung ist abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>Der Server hat eine unverständliche Antwort geliefert. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>Die E-Mail-Adresse ist ungültig.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Sie haben diese Anmeldung auf der Webseite abgelehnt.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Zeitüberschreitung bei der Anmeldung (der Bestätigungscode gilt 10 Minuten). Klicken Sie erneut auf „Im Browser anmelden“.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Diese Version unterstützt die Anmeldung im Browser nicht.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>Vorgang fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Es wird gerade eine andere Datei hochgeladen. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Hochladen abgebrochen.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>Die Datei konnte nicht gelesen und daher nicht hochgeladen werden.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Melden Sie sich zuerst an, um über den Cloud-Speicher zu teilen.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>Für den Cloud-Speicher ist ein Abonnement erforderlich.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Das Cloud-Abonnement ist abgelaufen: Der Speicher ist nur noch lesbar, Hochladen ist nicht mehr möglich.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>Der Cloud-Speicher ist voll. Bitte löschen Sie zuerst einige Dateien.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>Die Datei ist zu groß: Sie überschreitet die maximale Dateigröße.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Dateien dieses Typs können noch nicht geteilt werden.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>Aus dieser Datei kann kein Bild für die Sicherheitsprüfung erstellt werden. Bitte versuchen Sie es mit einer anderen Datei.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Diese Datei wird gerade überprüft und kann vorerst nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>Das Ablaufdatum muss in der Zukunft liegen und darf höchstens 10 Jahre entfernt sein.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Das Passwort muss 4–64 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Dieses Bild hat die automatische Sicherheitsprüfung nicht bestanden (oder wurde gemeldet), daher kann kein Freigabelink erstellt werden. Falls es sich um einen Irrtum handelt, wenden Sie sich an </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Netzwerkverbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Nicht angemeldet oder Anmeldung abgelaufen</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Kein Cloud-Abonnement</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Cloud-Abonnement abgelaufen</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Cloud-Speicher voll</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Dateityp nicht unterstützt</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Automatische Sicherheitsprüfung nicht bestanden (oder gemeldet)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Bild für die Sicherheitsprüfung kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Abonniert</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Zahlung fehlgeschlagen</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Gekündigt</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Abgelaufen (nur lesen)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Nicht abonniert</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Verlängerung am %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Abo aktiv</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Speicher %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>Der Store versucht die Zahlung erneut; prüfe die Zahlungsart unter „Abo verwalten“.</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Nutzbar bis %1, danach nur lesend.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Abo gekündigt.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Vorhandene Inhalte lassen sich laden und löschen; mit einem neuen Abo gehen Hochladen und Abgleich wieder.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>Die Lesefrist ist vorbei, die Inhalte in der Cloud werden gelöscht. Mit einem neuen Abo geht es wieder.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>Mit einem Cloud-Abo lädst du Screenshots und Aufnahmen hoch, erstellst Freigabelinks und gleichst Einstellungen zwischen Geräten ab.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Weiche Punkte</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Fließender Verlauf</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Ästhetisches Fluid</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Gitterraster</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macaron</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Sternenlila</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Pfirsich</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Meersalz</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Abendrot</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Minze</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Polarlicht</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Koralle</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Lila Nacht</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Ozean</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Abendsonne</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Wald</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cyber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Einbruch der Nacht</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Morgennebel</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Bonbon</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Gefüllter Pfeil</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Linienpfeil</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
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
        <translation>Verwenden</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Nicht genügend Arbeitsspeicher: Der Scroll-Screenshot wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Qt-spezifischen Optionen an.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Versionsinformationen an.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel konnte die Tastenkürzel nicht registrieren</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>Eine X11-Sitzung wird benötigt</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel benötigt eine X11-Sitzung (Xorg), um Screenshots aufzunehmen.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Melden Sie sich ab, wählen Sie auf dem Anmeldebildschirm eine X11-Sitzung (Xorg), melden Sie sich wieder an und nehmen Sie den Screenshot erneut auf.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Verstanden</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scroll-Screenshot</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Anleitung aufzeichnen</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Zwischenablage anheften</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot-Verlauf</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Texterkennung</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Kollidiert mit „%1“</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Ganzer Bildschirm</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Bereich auswählen…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Nur eine App aufzeichnen:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Noch keine Anleitungen</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 Schritte)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Anleitung beenden (%1 Schritte)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Bereich der Anleitung</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Alle Pins schließen</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Durchklicken bei Pins ausschalten</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Screenshot-Verlauf…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Bild bearbeiten…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Aufnahme öffnen…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Letzte Anleitungen</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Konto…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Benutzerhandbuch…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Feedback senden…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Kivrel beenden</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Zellenbreite</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Zellenhöhe</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Eckenradius</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Leinwanddrehung</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Zellendrehung</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Klicken, um ein Bild auszuwählen, oder ein Bild hierher ziehen</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Bild fehlt</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 Schritte</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Älter</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Letzte 3 Tage</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Bearbeitet</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Geteilt</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exportiert</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Klicken, um den Tag „%1“ zu entfernen</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>HTML exportieren</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>HTML-Dokumente (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Markdown exportieren</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Markdown-Dokumente (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Word exportieren</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Word-Dokumente (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>PowerPoint exportieren</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>PowerPoint-Präsentationen (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>SCORM-Paket exportieren</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>SCORM-1.2-Pakete (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>JSON exportieren</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Ohne Titel)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Linienbreite (mit dem Mausrad anpassen)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Originalgröße (100%)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>Kein Bild zum Speichern</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>Kein Speicherordner angegeben</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Ordner konnte nicht erstellt werden: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>%1 Schritte</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>de</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Das PDF-Dokument konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Bildordner konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Bild konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Zum Aufzeichnen einer Anleitung müssen Klicks auf dem ganzen Desktop erkannt werden, was diese Desktop-Sitzung (Wayland) nicht erlaubt. Wählen Sie auf dem Anmeldebildschirm eine X11-Sitzung (z. B. „GNOME on Xorg“) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Der Ordner für die Anleitung kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Bereich %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Ganzer Bildschirm</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Bildaufnahme kann nicht gestartet werden (Berechtigung zur Bildschirmaufnahme erforderlich)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Mausklicks können nicht überwacht werden</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>Dropdown-Menü</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>Menüeintrag</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>Listeneintrag</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Taste drücken</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>%1 drücken</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>%2 in %1 drücken</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Doppelklicken</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>In %1 doppelklicken</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Rechtsklicken</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>In %1 rechtsklicken</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Klicken</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>In %1 klicken</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Auf „%1“ rechtsklicken</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Auf „%1“ (%2) rechtsklicken</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Auf „%1“ doppelklicken</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Auf „%1“ (%2) doppelklicken</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Auf „%1“ klicken</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Auf „%1“ (%2) klicken</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>So verwenden Sie %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Anleitung %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>Oben mittig</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Mitte links</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Mittig</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Mitte rechts</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Unten mittig</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Unten rechts</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Berechtigung zur Bildschirmaufnahme nicht erteilt</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Das Bildschirmbild kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Ungültige Tastenkombination</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Nicht unterstützte Taste</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Dieses Tastenkürzel wird bereits von einer anderen Anwendung verwendet</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Registrierung fehlgeschlagen (Fehlercode %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Keine Verbindung zum X-Server möglich</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>Der X-Server unterstützt XInput2 nicht; Eingaben können nicht überwacht werden</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Eingabeereignisse können nicht überwacht werden</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>Die Berechtigung zur Eingabeüberwachung wurde nicht erteilt</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Der Bildschirm konnte nicht aufgenommen werden</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>Kein Bildschirm zum Aufnehmen</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Berechtigung zur Bildschirmaufnahme nicht erteilt</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Zeitüberschreitung bei der Bildschirmaufnahme</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Berechtigung zur Bildschirmaufnahme nicht erteilt</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>Die Zwischenablage enthält nichts zum Anheften</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Screenshot fehlgeschlagen</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>Die Bildschirmaufnahme wurde nicht innerhalb von %1 s abgeschlossen und abgebrochen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Zu bearbeitendes Bild auswählen</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Das Bild kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot-Verlauf</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>Die Bilddatei existiert nicht mehr; der Eintrag wurde aus dem Verlauf entfernt</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>Aktualisieren eines Eintrags</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>neuer Screenshot</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>Der Screenshot wurde nicht im Verlauf gespeichert (%1). Prüfen Sie den freien Speicherplatz und ob der Ordner %2 beschreibbar ist.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>Der Index des Screenshot-Verlaufs enthielt beschädigten Text; er wurde mit Ersatzzeichen gelesen und sein %n Eintrag blieb erhalten. Die Originaldatei wurde als %1 aufbewahrt.</numerusform>
            <numerusform>Der Index des Screenshot-Verlaufs enthielt beschädigten Text; er wurde mit Ersatzzeichen gelesen und alle %n Einträge blieben erhalten. Die Originaldatei wurde als %1 aufbewahrt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>Der Index des Screenshot-Verlaufs war beschädigt und wurde nach %1 verschoben; %n Eintrag wurde aus der Sicherung wiederhergestellt.</numerusform>
            <numerusform>Der Index des Screenshot-Verlaufs war beschädigt und wurde nach %1 verschoben; %n Einträge wurden aus der Sicherung wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>Der Index des Screenshot-Verlaufs war beschädigt und wurde nach %1 verschoben; es gab keine verwendbare Sicherung.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>%n weiterer Screenshot wurde gefunden und dem Verlauf wieder hinzugefügt.</numerusform>
            <numerusform>%n weitere Screenshots wurden gefunden und dem Verlauf wieder hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>Die Bilddatei dieses Verlaufseintrags fehlt</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Screenshot speichern</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Bilder (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Aufnahmeberechtigung</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Kamera nicht verfügbar</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Kein Zugriff auf das Mikrofon</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Kein Zugriff auf die Kamera</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Erlauben Sie Kivrel unter Systemeinstellungen › Datenschutz und Sicherheit › Mikrofon und starten Sie die Aufnahme dann erneut</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Erlauben Sie Kivrel unter Systemeinstellungen › Datenschutz und Sicherheit › Kamera und starten Sie die Aufnahme dann erneut</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Berechtigung nicht erteilt</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Sie können sie später unter Systemeinstellungen › Datenschutz und Sicherheit einschalten</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Anleitung aufzeichnen</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Beenden Sie zuerst den laufenden Screenshot oder die laufende Bildschirmaufnahme.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Anleitung gespeichert. Sie können sie im Infobereich-Menü unter „Letzte Anleitungen“ öffnen.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>Die Anleitung wurde nicht gespeichert (%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Export abgeschlossen</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Die Aufnahme kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Aufnahme öffnen</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Kivrel-Aufnahme / Video (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>Diese Datei existiert nicht: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Aufnahme nicht gespeichert</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Keine Datei: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Die Anleitung konnte nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Freigabelink entfernt</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>„%1“ hat die automatische Sicherheitsprüfung nicht bestanden; der Link funktioniert nicht mehr.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 Dateien haben die automatische Sicherheitsprüfung nicht bestanden; ihre Links funktionieren nicht mehr.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Link konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Link aktualisiert</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · Passwort gesetzt</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · kein Passwort</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Aktion fehlgeschlagen</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Link deaktiviert</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Besucher können ihn nicht mehr öffnen; die Datei bleibt in der Cloud</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Aus der Cloud gelöscht</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>Der Link funktioniert nicht mehr; der lokale Verlauf bleibt erhalten</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Umbenennen fehlgeschlagen</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Umbenannt</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Teilen fehlgeschlagen</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Wird hochgeladen…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Hochladen abgeschlossen</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Hochladen abgeschlossen</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Wird hochgeladen: %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Kivrel-Bildschirmaufnahme %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Hochgeladene Dateien: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Kopierte Links: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>Der Datenträger ist voll: Auf dem Datenträger mit %1 ist kein Platz mehr frei</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>Der Datenträger ist voll: Auf dem Datenträger mit %1 werden mindestens %2 freier Platz benötigt</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>Kein Infobereich vorhanden: Verwenden Sie Kivrel über dieses Fenster</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>Bildschirmaufnahme nicht verfügbar: Die Aufnahmekomponente kann nicht geladen werden</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Der Aufnahmeordner kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>Die Kamera kann nicht aufnehmen: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>Eingabeüberwachung nicht erlaubt: Diese Aufnahme zeichnet Maus und Tasten nicht auf. Erlauben Sie Kivrel unter Systemeinstellungen › Datenschutz und Sicherheit › Eingabeüberwachung und nehmen Sie erneut auf.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>Die Aufnahme wurde nicht gestartet: Die Aufnahmekomponente hat nicht geantwortet</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Kein Zugriff auf das Mikrofon: Erlauben Sie Kivrel unter Systemeinstellungen › Datenschutz und Sicherheit › Mikrofon</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Die Aufnahmeteile konnten nicht zusammengefügt werden: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>GIF speichern</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Aufnahme speichern</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF-Animation (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Schreiben fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>GIF wird erstellt…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>GIF konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 ist voll, die Aufnahme wurde nicht gespeichert (sie ist unversehrt erhalten). Bitte wählen Sie einen anderen Ort.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>%n am %1 abgebrochene Aufnahme wurde wiederhergestellt; sie ist im Verlauf.</numerusform>
            <numerusform>%n abgebrochene Aufnahmen wurden wiederhergestellt (die letzte am %1); sie sind im Verlauf.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Oben mittig</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Unten mittig</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Mittig</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Stunde (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Sekunde</translation>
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
        <translation>OCR-Modelle nicht gefunden (führen Sie scripts/fetch_ocr_models.sh aus, um sie nach models/ocr/ herunterzuladen)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Die OCR-Modelle konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Die OCR-Modelle konnten nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>Die OCR-Modelldatei fehlt: %1 (führen Sie scripts/fetch_ocr_models.sh aus)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>Das Erkennungswörterbuch ist leer: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Die OCR-Modelle konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>Die Texterkennung ist nicht bereit</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>Das Bild ist zu klein</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Das Bild kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>Die Texterkennung lieferte keine Ausgabe</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>Die Ausgabe der Texterkennung hat eine unerwartete Form</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>Die Ausgabe der Texterkennung ist kleiner als die Eingabe</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Texterkennung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>Die Zeichenerkennung lieferte keine Ausgabe</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>Die Ausgabe der Zeichenerkennung hat eine unerwartete Form</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>Die Ausgabe der Zeichenerkennung ist leer</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Zeichenerkennung fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Keil</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Hohl</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Doppelpfeil</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Freihand</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Ganze Zeilen: Beim Überstreichen von Text werden ganze Zeilen markiert (benötigt Texterkennung)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Ganze Zeilen</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Klicken oder ziehen, um berührte Anmerkungen zu löschen</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Weichzeichnungsstärke</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Mosaik-Blockgröße</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Nur das Objekt entfernen, Hintergrund im Rahmen behalten</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Ganzen Rahmen füllen</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Abgerundet</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Schriftgröße</translation>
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
        <translation>Nummer: Nach einer Änderung werden die folgenden Nummern fortgeführt (ohne ausgewählte Nummer ist dies die nächste platzierte)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Mit dem Mausrad auf dem Bild die Vergrößerung ändern</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Aktuelle Farbe</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Weitere Farben / Meine Farben</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Text eingeben; Uhr fügt Zeit ein</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Zeit einfügen</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Anordnung des Wasserzeichens</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Wasserzeichentext</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>Dieses Seitenverhältnis würde die Leinwand größer machen als exportierbar (höchstens 65.535 Pixel pro Seite), daher wurde es nicht angewendet.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Ohne</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Kein Hintergrund</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Ein generierter Farbverlauf als Hintergrund</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Ein Foto als Hintergrund verwenden</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Das Bild selbst weichgezeichnet als Hintergrund verwenden</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Kein Hintergrund. Innenabstand, Ecken und Schatten unten lassen sich weiterhin anpassen.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Bildfarben</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Zufällige Farben</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Seed  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Foto hochladen</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Foto gewählt · zum Ändern klicken</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Unschärfegrad</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Innenabstand</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Hintergrundfoto auswählen</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Bild zum Weichzeichnen auswählen</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Kein Hintergrund</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Selbst</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Dieses Bild selbst (weichgezeichnet) als Hintergrund verwenden</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Das aktuelle Desktop-Hintergrundbild als Hintergrund verwenden</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>Mein Foto</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Klicken, um das Foto zu ändern</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Ein eigenes Foto als Hintergrund wählen</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>B</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Passwort festlegen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>In dieser Version noch nicht verfügbar</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Diese Version enthält keine Texterkennung</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 sind hier verstaut: Klicken Sie auf den Pfeil zum Aufklappen oder passen Sie die Leiste selbst an</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Wählen Sie zuerst den zusammenzufügenden Bereich aus</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>Die Auswahl ist zu klein: Ein Scroll-Screenshot braucht einen größeren Bereich</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Nichts zusammengefügt: Scrollen Sie die Seite und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Ziehen Sie zuerst den zu erkennenden Bereich auf</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Wird erkannt...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Texterkennung fehlgeschlagen. Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>Kein Text erkannt. Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Ausgewählter Text kopiert</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Gesamter Text kopiert</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift wechseln · C kopieren</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Text zu lang: Nur die ersten %1 Zeichen werden behalten</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + Ziehen</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + Mausrad</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Stärke ändern</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Quadratisch halten</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Kreisrund halten</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Gerade Linie vom Start zum Zeiger</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Ganzen Rahmen hervorheben</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Klicken / Ziehen</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Berührte Anmerkungen löschen</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Klicken</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Nummer hinzufügen</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Text für die ausgewählte Nummer eingeben</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Schriftgröße ändern</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Zu verdeckenden Bereich aufziehen</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Mosaik- / Unschärfestärke ändern</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Aufziehen</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Inhalt mit dem umgebenden Hintergrund überdecken</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Bereich zum Hervorheben aufziehen, der Rest wird abgedunkelt</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Quadrat / Kreis</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Text eingeben</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>Das Wasserzeichen erscheint beim Tippen in der Eigenschaftsleiste</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Auf einen Zeitblock klicken</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Aktuelle Zeit einfügen (Rücktaste löscht den ganzen Block)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Deckkraft ändern</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Zu vergrößernden Bereich aufziehen</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Vergrößerung ändern</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Screenshot abbrechen</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Schnellkopie</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Ganzen Bildschirm auswählen</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Auswahl kopieren</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Screenshot speichern</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Vorheriger Screenshot im Verlauf</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Nächster Screenshot im Verlauf</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Schnellaufnahme</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Zeiger, Klicks und Tasten werden ins Video aufgenommen; danach folgt ein Speicherdialog</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF aufnehmen</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>Wie oben, am Ende in ein animiertes GIF umgewandelt</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Aufnehmen und bearbeiten</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Zeiger und Tasten bleiben getrennt; Effekte danach im Editor hinzufügen</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Aufnahmebereich anpassen</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Aufnahme abbrechen</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Über Text ziehen</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Wie Text auswählen (auch über Zeilen)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Text anklicken</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Ganze Zeile auswählen (Strg / Shift für mehrere)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Ausgewählten Text kopieren (keine Auswahl = alles)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Texterkennung schließen</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Seite scrollen, um das Zusammenfügen zu starten</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Deckkraft</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Hexadezimaler Farbwert (z. B. F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Die 10 Standardfarben wiederherstellen (macht Hinzufügen, Entfernen und Umsortieren rückgängig)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>Die Palette ist leer: Klicken Sie auf +, um die aktuelle Farbe hinzuzufügen, oder auf „Zurücksetzen“ für die Standardfarben. Ziehen Sie eine Farbe, um sie umzusortieren</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Aktuelle Farbe zur Palette hinzufügen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Links: ursprüngliche Farbe   Rechts: neue Farbe</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>Der Zuschneidebereich ist ungültig</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Zugeschnitten</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Diese Version enthält keine Texterkennung</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Wählen Sie ein Bild: Hintergrund hinzufügen, zuschneiden, zusammenfügen und beschriften – alles an einem Ort.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Aus Zwischenablage öffnen</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Letzte Screenshots</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>Noch kein Screenshot-Verlauf. Nehmen Sie einen Screenshot auf, dann erscheint er hier.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Alle anzeigen (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (Bild fehlt)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Zu bearbeitendes Bild auswählen</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>In der Zwischenablage ist kein Bild</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Diesen Eintrag löschen</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Löschen</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Aus dem Verlauf löschen</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Diesen Screenshot löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Vereinen</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Beim Zusammenfügen bleiben</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Zuerst zu einem Bild vereinen</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Zum Zuschneiden und Drehen müssen die zusammengefügten Bilder zuerst zu einem Bild vereint werden; die Lücken dazwischen werden transparent. Danach lassen sich die einzelnen Bilder nicht mehr getrennt verschieben oder skalieren.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>Die Anmerkungen sind beschädigt; nur das Bild wurde geöffnet</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Bilder importieren</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>Es gibt kein Bild zum Exportieren</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>Das Bild ist zu groß zum Exportieren: Verkleinern Sie die zusammengefügten Bilder oder schneiden Sie zu und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>Das Bild konnte nicht gerendert werden; es wurde nichts exportiert</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Beschriften</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Wählen Sie ein Werkzeug, um hier seinen Stil anzupassen.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Drehen und Spiegeln</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>90° nach links drehen</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Bild drehen</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Beim Drehen werden Hintergrund und Anmerkungen zuerst ins Bild übernommen; danach lassen sie sich nicht mehr bearbeiten. Fortfahren?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Bild spiegeln</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Beim Spiegeln werden Hintergrund und Anmerkungen zuerst ins Bild übernommen; danach lassen sie sich nicht mehr bearbeiten. Fortfahren?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Screenshot wählen</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>%1 eingefügt</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Automatisch ausrichten</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Vereinen</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Bilder hier ablegen oder die Schaltflächen oben verwenden; ein Bild ziehen, um es zu verschieben, an den Ecken ziehen, um die Größe zu ändern, auf × oben rechts klicken, um es zu entfernen.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Sie können jederzeit hierher zurückkehren, um die Bilder zu verschieben und zu skalieren; Anmerkungen bewegen sich nicht mit. Klicken Sie vor dem Zuschneiden oder Drehen auf „Vereinen“, um ein Bild zu erstellen; Lücken werden transparent.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Pipette: Hier klicken, dann irgendwo auf den Bildschirm klicken, um die Farbe aufzunehmen (Esc bricht ab)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Sag uns, was nicht stimmt oder was du dir wünschst. Wenn du deine E-Mail-Adresse angibst, antworten wir dir direkt.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Etwas funktioniert nicht</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Vorschlag</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Andere Frage</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>Was ist passiert? Was hast du erwartet? Je genauer die Schritte zum Nachstellen, desto besser.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>Kontakt-E-Mail (optional, für unsere Antwort)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Screenshots hinzufügen…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Bild aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Screenshots auswählen</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Umgebungsdaten mitsenden</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Aktuelles Protokoll mitsenden (höchstens 500 KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Höchstens %1 Screenshots möglich.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>Dieses Bild lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>In der Zwischenablage ist kein Bild.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Bitte schreib ein paar Worte mehr, damit wir wissen, was passiert ist.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>Die E-Mail-Adresse ist ungültig (das Feld darf leer bleiben).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>Der Feedback-Dienst ist gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Netzwerkfehler. Dein Text ist noch da, du kannst es noch einmal versuchen.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Du hast gerade viel gesendet. Bitte versuch es später noch einmal (dein Text ist noch da).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Senden fehlgeschlagen (%1). Dein Text ist noch da; versuch es noch einmal oder schreib an %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Angekommen, danke! Feedback-Nummer %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 Anhang/Anhänge kam(en) nicht an; dein Text ist vollständig angekommen.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Freigaben · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Ältere Einträge ausblenden</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>%1 ältere anzeigen</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>In Prüfung</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Aus der Cloud gelöscht</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Klicken, um den Link zu kopieren</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>Abgelaufen am %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>Läuft ab am %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Mit Passwort</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Gemeldet</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Cloud-Datei umbenennen…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Kopiert ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Cloud-Datei umbenennen</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Link-Einstellungen…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Link widerrufen…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Link widerrufen</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Diesen Link widerrufen? Besucher können ihn nicht mehr öffnen; die Datei bleibt in der Cloud.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Aus der Cloud löschen…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Aus der Cloud löschen</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Diese Datei aus der Cloud löschen? Der Link wird sofort ungültig; der Verlaufseintrag auf diesem Computer bleibt erhalten.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Eintrag entfernen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Screenshot-Verlauf</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Miniaturgröße</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Neueste zuerst</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Suchen: Text, #Tag, app:Name</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Älteste zuerst</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>Belegt %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>weniger als 1 MB</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Text indiziert %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Noch kein Verlauf. Screenshots, Aufnahmen und Anleitungen erscheinen hier, sobald Sie sie erstellen.
Sie können auch Bilder hierher ziehen, um sie zu importieren.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Keine Treffer.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>%1 Elemente</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>%1 / %2 Elemente</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Aus dem Verlauf löschen</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Schreiben fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Hochgeladen</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Nicht hochgeladen</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Typ</translation>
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
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Tag umbenennen…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Tag umbenennen</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Tag „%1“ umbenennen in (ein vorhandener Tag-Name führt beide zusammen):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Tag entfernen</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Tag „%1“ von allen Elementen entfernen?

Die Elemente selbst werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · %2 Elemente</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Tag hinzufügen</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Tag hinzufügen</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Tag für die %1 ausgewählten Elemente:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Zurück zum Raster (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Herunterladen (Speichern unter…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Zurück (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Weiter (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Infopanel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>In eine andere App oder den Dateimanager ziehen</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Teilen…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>In die Cloud hochladen und Link kopieren</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Notiz hinzufügen (durchsuchbar)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Tag hinzufügen</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Text im Bild</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Text kopieren</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Kein Text erkannt</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Erkennung fehlgeschlagen</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Im Video-Editor öffnen</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Im Anleitungs-Editor öffnen</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Anleitungen und Aufnahmeprojekte werden mitgelöscht und können nicht wiederhergestellt werden; selbst gespeicherte Video-/GIF-Dateien werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Nur der Verlaufseintrag und die Miniatur werden gelöscht, die Video-/GIF-Datei selbst nicht.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">Originalbild und Miniatur werden mitgelöscht und können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Diesen Eintrag aus dem Screenshot-Verlauf löschen?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Die %1 ausgewählten Einträge aus dem Screenshot-Verlauf löschen?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>In die Cloud hochladen und Link kopieren (unveränderter Inhalt: vorhandenen Link kopieren)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 Schritte</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Wird erkannt…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Bild fehlt</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: Bild zu groß (%2 × %3 Pixel)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: Bild unvollständig, die Datei ist möglicherweise abgeschnitten</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Nicht importierte Bilder</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n Eintrag in den Papierkorb verschoben</numerusform>
            <numerusform>%n Einträge in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Neues Tastenkürzel drücken…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Nicht festgelegt</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>keine Bilddatei</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>das Bild ist zu groß zum Bearbeiten</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>das Bild kann nicht gelesen werden; die Datei ist möglicherweise beschädigt</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>%1 Datei(en) übersprungen, die keine bearbeitbaren Bilder sind</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>Die Videodatei fehlt</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>Dieses Video kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>Die GIF-Datei fehlt</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>Dieses GIF kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>Die Anleitung fehlt oder ist beschädigt</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Unbenannt)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>Diese Anleitung hat noch keine sichtbaren Schritte</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Texterkennung</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Texterkennung schließen (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Zeilen: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Ausgewählte Zeilen kopieren (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Alles kopieren</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>In Anmerkungswerkzeugen öffnen…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>In die Cloud hochladen</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Text extrahieren</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Ausgewählten Text kopieren</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Textauswahl beenden</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Durchklicken</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Text wird erkannt…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Texterkennung fehlgeschlagen</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Kein Text gefunden</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Ziehen, um Text auszuwählen · %1 zum Kopieren · Esc zum Beenden</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Ausgewählter Text kopiert</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Gesamter Text kopiert</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Systemton</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Klickeffekt</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Tasten zeigen</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Aufnehmen und bearbeiten</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF aufnehmen</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Schnellaufnahme</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Keine Kamera</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Aufnahme beenden und speichern?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Diese Aufnahme verwerfen und neu beginnen?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Neu beginnen</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Diese Aufnahme löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Mikrofon stummschalten</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>Diese Aufnahme hat kein Mikrofon</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Mikrofon einschalten</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Systemton</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Ausklappen</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Hilfe und FAQ</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Die Seite kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>Support-E-Mail</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Feedback senden…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Feedback und Probleme</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Beschreiben Sie ein Problem oder eine Idee, gern mit Screenshots; hinterlassen Sie Ihre E-Mail-Adresse, dann antworten wir</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Aktuelle Version v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Pixellupe anzeigen</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Farbfeld anzeigen</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift wechselt das Format, C kopiert.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Farbformat</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Fenster automatisch erkennen</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Zeigen Sie auf ein Fenster, um es zu umrahmen, und klicken Sie, um es zu übernehmen.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Schaltflächen / Felder in Fenstern erkennen</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Erfordert die eingeschaltete Barrierefreiheit (AT-SPI) des Desktops.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Mauszeiger in Screenshots einbeziehen</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Tipps anzeigen</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Beschriftungen in der Werkzeugleiste anzeigen</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Screenshot-Verlauf führen</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Drücken Sie beim Aufnehmen , und ., um zurückzublättern.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Adresse der aufgenommenen Webseite speichern</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Erfordert Barrierefreiheit (AT-SPI); funktioniert mit Chromium und Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Text im Screenshot-Verlauf indizieren</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Erkennt den Text in früheren Screenshots, damit Sie ihn durchsuchen können.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Für immer</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Verlauf aufbewahren</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Favoriten und Elemente mit Tags werden nie entfernt.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Größenlimit des Verlaufs</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Intelligente Erkennung</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Lupe und Farbpipette</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Screenshots und Verlauf</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Erforderlich für Screenshots und Aufnahmen; nach dem Erteilen neu starten.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>erfordert eine X11-Sitzung</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Barrierefreiheit</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Erkennt Schaltflächen in Fenstern (optional).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>erfordert den Barrierefreiheitsdienst des Desktops (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Eingabeüberwachung</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Zeichnet bei Aufnahmen Maus und Tasten auf (optional).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Nimmt das Mikrofon auf (optional).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>erfordert ein funktionierendes Aufnahmegerät</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Kamera als Bild-im-Bild (optional).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>erfordert Lese- und Schreibzugriff auf /dev/video* (Gruppe video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Systemberechtigungen</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Erteilt</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Nicht erteilt</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Nicht erteilt: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Alle erteilt</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Fenstertitel</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>App-Name</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Zufallszeichen</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Nicht festgelegt: bei jedem Speichern nach dem Ort fragen</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Ordner zum Speichern auswählen</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Direkt im obigen Ordner speichern</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Erfordert einen Ordner; wenn aus, wird jedes Mal gefragt.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Variable einfügen</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Dateinamensformat</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Teile mit „Variable einfügen“ hinzufügen.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>UTC-Zeit in Dateinamen verwenden</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>@2x an Namen von HiDPI-Screenshots (2×) anhängen</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>HiDPI-Screenshots (2×) auf 1x skalieren</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Screenshots einen 1-px-Rahmen hinzufügen</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Nur Bild</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Bild + Datei</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Nur Datei</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>Inhalt der Zwischenablage beim Kopieren</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>Mit Datei lässt es sich in Chats und den Dateimanager einfügen.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Dateinamen</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Geben Sie einen vollständigen Pfad ein (beginnend mit / oder ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Dieser Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>In diesen Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Beispielfenster</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Beispiel-App</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Bereich auswählen und beschriften.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scroll-Screenshot</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Bereich auswählen, dann automatisch scrollen und zusammenfügen.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Bildschirmaufnahme starten / beenden.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Anleitung aufzeichnen</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Aufzeichnung einer Schrittanleitung starten / beenden.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Zwischenablage anheften</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Das Bild aus der Zwischenablage anheften.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Screenshot-Verlauf</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Screenshot-Verlauf öffnen.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Bildbearbeitung öffnen.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Texterkennung</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Bereich auswählen und seinen Text erkennen.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Aufnahme beenden (optional)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Optional: Erneutes Drücken der Aufnahmetaste beendet sie normalerweise.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Läuft nach der Anmeldung im Infobereich.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Wie System</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Nach oben scrollen = größer</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Nach unten scrollen = größer</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Zoomrichtung des Mausrads</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Zoom, Linienstärke und Schriftgröße folgen alle dieser Richtung</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Darstellung und Sprache</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Anfängliche Deckkraft von Pins</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Strg + Mausrad ändert sie jederzeit.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Neue Pins lassen Klicks durch</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Über das Infobereich-Symbol wieder ausschalten.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Systemton aufnehmen</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Die Voreinstellung im Aufnahmefeld.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Klickeffekt</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Zeigt eine Welle an der Klickstelle.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Tasteneinblendung</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Zeigt die gedrückten Tasten.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Schalten Sie Mikrofon und Kamera bei Bedarf im Aufnahmefeld ein; der Zugriff wird bei der ersten Verwendung erfragt.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Nach der Aufnahme den Editor öffnen</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Klicks mit einem roten Kreis markieren</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Jeder Schritt erhält automatisch eine Markierung; im Editor änderbar.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Tastenauslöser</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Das Drücken dieser Taste zeichnet ebenfalls einen Schritt auf; leeren, um nur Klicks aufzuzeichnen.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Anleitungen</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Ganzen Bildschirm auswählen</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Auswahl kopieren</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Screenshot speichern</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Vorheriger im Verlauf</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Nächster im Verlauf</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>Auf dem Aufnahmebildschirm funktionieren Strg und Super gleich.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Standard-Tastenkürzel wiederherstellen</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Globale Tastenkürzel</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Tastenkürzel beim Aufnehmen</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Kollidiert mit „%1“</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Bei Ihrem Kivrel-Konto anmelden</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Melden Sie sich an, um Screenshots und Aufnahmen über die Cloud zu teilen.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Anmelden</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Kivrel-Einstellungen</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Melde dich an, um den Cloud-Speicher zu nutzen und Screenshots und Aufnahmen zu teilen.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Im Browser anmelden</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Konto- und Cloud-Status neu abrufen</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Kontoseite</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Profil und Cloud-Abo im Web verwalten</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>Kein Schlüsselbund verfügbar: Diese Anmeldung gilt nur, solange Kivrel läuft; beim nächsten Start musst du dich neu anmelden.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Cloud-Speicher</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Gültigkeit von Freigabelinks</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Wie lange neue Freigabelinks gültig bleiben.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Schließe die Anmeldung im Browser ab. Code: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Melde dich an, um den Cloud-Speicher zu nutzen</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Wird aktualisiert…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Konto löschen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Link-Einstellungen</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Gültigkeit</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Aktuell: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Aktuelle Gültigkeit beibehalten</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Läuft in 1 Tag ab</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Läuft in 7 Tagen ab</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Läuft in 30 Tagen ab</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Läuft in 90 Tagen ab</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Läuft nie ab</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Ablaufdatum wählen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Zugangspasswort</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Aktuell: gesetzt</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Aktuell: keines</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Neues Passwort eingeben, um es zu ändern</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Zugangspasswort festlegen</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Passwort zeigen / verbergen</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Leer lassen, um das Passwort zu behalten; ein neues ändert es</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Optional · 4–64 Zeichen; Besucher müssen es zum Ansehen eingeben</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Passwort entfernen (jeder kann den Link öffnen)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Link sofort deaktivieren</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Besucher können ihn nicht mehr öffnen; die Datei bleibt in der Cloud</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Jetzt deaktivieren</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>Läuft ab am %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Abgelaufen am %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Das Passwort muss 4–64 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Diesen Freigabelink sofort deaktivieren? Bereits verschickte Links lassen sich dann nicht mehr öffnen.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Schrittliste ausblenden</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Schrittänderung rückgängig</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Schrittänderung wiederholen</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Schritt hinzufügen</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Schrittliste einblenden</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Dokumenttitel</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Anmerkung rückgängig</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Anmerkung wiederholen</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Dies ist ein Textschritt: Tragen Sie unten einfach Titel und Beschreibung ein.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Anmerken</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Klickmarkierung zurücksetzen</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Alle Schritte verpixeln</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Markieren Sie zuerst im aktuellen Schritt mit „Mosaik“, was verdeckt werden soll, und klicken Sie dann hier: Dieselbe Stelle wird in allen anderen Schritten verpixelt.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Titel und Beschreibung</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Titel und Beschreibung einklappen</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Schritttitel, z. B. Auf „Speichern“ klicken</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Beschreibung hinzufügen (optional): warum dieser Schritt, worauf zu achten ist …</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Titel und Beschreibung ausklappen</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Blocktitel (leer zeigt „Tipp / Warnung / Hinweis“)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Blockinhalt: weitere Erläuterung (optional)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Anleitung – %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>Die Bildschirmfotodatei dieses Schritts wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Noch keine Schritte. Fügen Sie links mit „+“ einen hinzu.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>Die Anleitung wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 Schritte</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>Der erste Schritt kann kein Unterschritt sein</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Anleitung nicht gespeichert</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>doc.json konnte nicht geschrieben werden: %1
Erneutes Schließen verwirft die ungespeicherten Änderungen.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Tragen Sie unten den Inhalt ein</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Tragen Sie unten Titel und Beschreibung ein</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Ausgeblendet · wird beim Export übersprungen</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Textschritt</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Bild aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Bilddatei auswählen…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Eingabe rückgängig</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Eingabe wiederholen</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Linkadresse (nur http / https)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Links müssen http- oder https-Adressen sein</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Schritt gelöscht (Strg+Z / Rückgängig holt ihn zurück)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Neuer Schritt</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Bild konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>In der Zwischenablage ist kein Bild</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>Dieses Bild kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Das zugeschnittene Bild konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Markieren Sie zuerst im aktuellen Schritt mit „Mosaik“, was verdeckt werden soll</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Alle Schritte haben diese Verpixelung bereits</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>%1 Verpixelungen auf %2 Schritte angewendet</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Deckblatt</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Erste Seite beim Export</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Deckblatt: erste Seite beim Export, rechts einstellbar</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Erste Seite beim Export; ohne Schrittnummer</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Deckblatt beim Export hinzufügen</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>z. B. Einarbeitungshandbuch für neue Mitarbeiter</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Autor / Abteilung</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>z. B. 2026-10-21 (leer: Erstellungsdatum)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Logo auswählen…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Logo auswählen</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Diese Datei ist kein Bild: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Kein Logo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>Das Logo wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Deckblatt aus · fehlt beim Export</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML-Dokument…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF-Dokument…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word-Dokument…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint-Präsentation…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM-1.2-Paket…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Vorschau…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>Keine Schritte für die Vorschau (alle ausgeblendet)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>Keine Schritte zum Exportieren (alle ausgeblendet)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Wird exportiert…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exportiert: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Importierte Schritte: %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Aus anderen Anleitungen importieren…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 Schritte</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Formatierung entfernen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Schritte aus anderen Anleitungen importieren</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Ordner auswählen…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 Schritte)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Es gibt noch keine anderen Anleitungen. Klicken Sie auf „Ordner auswählen…“, um eine festzulegen.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>Diese Anleitung kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(ohne Titel)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Hinweisblock] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Text] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>Dieser Ordner enthält keine Anleitung (doc.json fehlt)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Ordner einer Anleitung auswählen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Im Dokument anzeigen</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Im Dokument ausblenden</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Zu Hauptschritt machen</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Zu Unterschritt machen</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Schritt duplizieren</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Textschritt darunter einfügen</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Einfacher Textschritt</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Hinweisblock darunter einfügen</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Blocktyp</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Schritt löschen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Vorschau - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Zurück zur Bearbeitung</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>PDF-Dokument…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Word-Dokument…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>PowerPoint-Präsentation…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>HTML-Dokument…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>SCORM-1.2-Paket…</translation>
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
        <translation>%1 Klicks ignoriert (Ziehen / außerhalb der gewählten App / während der Pause)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Die %1 aufgezeichneten Schritte verwerfen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Pausiert · %1 Schritte</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>%1 Schritte aufgezeichnet</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Ein Werkzeug ziehen: innerhalb der Werkzeugleiste loslassen, um es zu verschieben; in „Verfügbare Werkzeuge“ unten ziehen, um es einzuklappen; zurückziehen, um es anzuzeigen. Ein Klick schaltet ebenfalls um. Eingeklappte Werkzeuge liegen hinter dem Aufklapp-Pfeil am Ende der Werkzeugleiste.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Werkzeugleiste anordnen</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Verfügbare Werkzeuge (hier ablegen zum Einklappen)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Smart-Radierer</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Lupe</translation>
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
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scrollaufnahme</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Werkzeugleiste anpassen</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Ausgeblendete Werkzeuge zeigen</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Werkzeuge einklappen</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Wird geladen…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Video-Editor</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Seitenverhältnis des Videos übernehmen</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Als MP4-Video exportieren…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Als animiertes GIF exportieren…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Exportieren und Freigabelink erstellen…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Als .kivrel-Projekt speichern…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Aufteilen</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Clip löschen</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Abspielen / Pause</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Endlos abspielen</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Systemton</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Zeitleiste verkleinern</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Zeitleiste vergrößern</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Das Video kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Temporärer Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Aufnahmeprojekt speichern</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Kivrel-Aufnahme (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>gilt für die aktuelle Spur</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Grenze entfernen (mit dem benachbarten Block vereinen)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Es gibt einzubrennende Effekte (Überlagerung / Zoom / Hintergrund / Schnitt): Hoch = Neukodierung mit höchster Bitrate, scharf auch beim Zoomen; ohne diese Effekte wird das Original direkt übernommen (verlustfrei · in Sekunden)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Keine eingebrannten Effekte: „Hoch“ übernimmt das Original direkt, identisch mit Vorschau und Quelldatei, verlustfrei und in Sekunden fertig</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Niedrig · platzsparend</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Mittel · empfohlen</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Hoch · sehr scharf</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Original · %1MB · Sekunden</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1Mbps · %2MB · ca. %3s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Systemton und Mikrofon lassen sich abschnittsweise ein- und ausschalten</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>Diese Aufnahme hat keinen Ton. Schalten Sie beim Aufnehmen im Feld „Systemton“ oder „Mikrofon“ ein, dann enthält das Video die passende Tonspur.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Abschnitt %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Ton in diesem Abschnitt</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Klicken Sie in der Zeitleiste auf der Spur „%1“ auf „Aufteilen“, um sie abschnittsweise ein- und auszuschalten.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Kameravideo auswählen</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Videos (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Dieses Video kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Das Kamerabild als Bild-im-Bild einfügen</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>Diese Aufnahme enthält kein Kamerabild. Schalten Sie bei „Aufnehmen und bearbeiten“ im Feld „Kamera“ ein, dann wird es separat aufgezeichnet; oder wählen Sie jetzt ein Video als Bild-im-Bild.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Kameravideo auswählen…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Kamera anzeigen</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Kamera anzeigen (Hauptschalter)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Für verschiedene Kamerapositionen in verschiedenen Abschnitten: in der Zeitleiste auf der Spur „Kamera“ auf „Aufteilen“ klicken und jeden Abschnitt einzeln einstellen.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Kamera in diesem Abschnitt</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Auf alle Abschnitte anwenden</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Abgerundet</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>Sie können die Kamera auch direkt in der Vorschau ziehen.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>Mauszeiger und Klickeffekte der Aufnahme</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>Dieses Video hat keine Mausdaten (nur „Aufnehmen und bearbeiten“ zeichnet Zeiger, Klicks und Tasten auf).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Zeiger anzeigen</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Klickeffekt</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Spur anzeigen</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Im Stillstand ausblenden</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Klick-Sprung</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Nachzieheffekt</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Bewegungsunschärfe</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Sprungdauer</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Klickfarbe</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Klickwelle</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Gedrückte Tastenkürzel im Bild anzeigen</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>Dieses Video hat keine Tastendaten, diese Einstellungen wirken nicht. Tasten im Bild wurden bei der „Schnellaufnahme“ direkt eingebrannt und lassen sich nicht mehr ändern; um sie hier anzupassen, nehmen Sie mit „Aufnehmen und bearbeiten“ auf (erfordert die Berechtigung „Eingabeüberwachung“ und eingeschaltete „Tasteneinblendung“).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Tasten anzeigen</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Unten mittig</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>Sie können die Tasten auch direkt in der Vorschau ziehen.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Freie Position</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Automatisch auf Klicks zoomen, die Ansicht folgt dem Zeiger</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>Dieses Video hat keine Mausdaten und kann nicht automatisch analysiert werden. Ziehen Sie in der Zeitleiste auf der Spur „Zoom“, um Zoom-Abschnitte von Hand hinzuzufügen.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Smart-Zoom</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>ca. 1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>ca. 1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>ca. 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Neu analysieren</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Abschnitt hinzufügen</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Ausgewählter Zoom-Abschnitt</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Faktor</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Ziehen Sie den blau gestrichelten Rahmen in der Vorschau, um den gezoomten Bereich zu verschieben.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 Abschnitte. Klicken Sie auf einen violetten Block in der Zeitleiste, um ihn einzeln anzupassen.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Fokusdauer</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Alle Zoom-Abschnitte entfernen</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Laden Sie zuerst ein Video</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>Der Abspielkopf steht auf einem gelöschten Abschnitt (hier gibt es kein Material). Bewegen Sie ihn in den Abschnitt, der geteilt werden soll</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Dieser Abschnitt ist zu kurz zum Teilen</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>Der Abspielkopf ist zu nah am Rand des Abschnitts: Zum Teilen müssen auf beiden Seiten mindestens %1ms bleiben</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Export starten</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Export in die gerade bearbeitete Aufnahme ist nicht möglich: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>GIF exportieren</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF-Animation (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Wird exportiert… (Esc bricht ab)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>Diese Aufnahme hat diese Spur nicht</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>Der Abspielkopf steht auf einem gelöschten Abschnitt (hier gibt es kein Material). Bewegen Sie ihn an die zu teilende Stelle</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>Der Abspielkopf ist zu nah an der Grenze: Zum Teilen müssen auf beiden Seiten mindestens %1ms bleiben</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>Die Bearbeitung in diesem Projekt kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Ausgabegröße</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · Aufnahme bei %3 %</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>Das Hintergrundfoto konnte nicht in das Projekt geschrieben werden</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>Das Hintergrundfoto des Projekts ist nicht lesbar; stattdessen wird der Standardhintergrund verwendet</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Hintergrundfoto „%1“ nicht gefunden; stattdessen wird der Standardhintergrund verwendet</translation>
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
        <translation>Hier ziehen, um einen Zoom-Abschnitt hinzuzufügen, oder links unter „Zoom“ automatisch analysieren</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Jederzeit aufnehmen</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Tastenkürzel drücken und einen beliebigen Bildschirmbereich aufnehmen</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Vielfältige Anmerkungen</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Rechteck · Pfeil · Stift · Text · Mosaik · Nummer · Spotlight · Lupe · Wasserzeichen</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Auf dem Desktop anheften</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Einen Screenshot auf dem Bildschirm anheften, um zu vergleichen</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Jederzeit zu früheren Screenshots zurückkehren</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scroll-Screenshot</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Beim Aufnehmen scrollen, zu einem langen Bild zusammengefügt</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Erforderlich für Screenshots und Aufnahmen; wirksam nach einem Neustart von Kivrel</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>erfordert eine X11-Sitzung</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Barrierefreiheit</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Erkennt beim Aufnehmen Schaltflächen / Felder in Fenstern</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>erfordert den Barrierefreiheitsdienst des Desktops (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Eingabeüberwachung</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Zeigt Klicks und Tasten in Aufnahmen</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Willkommen bei Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Das schnelle Screenshot-Werkzeug für den Desktop</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel befindet sich im Infobereich: Klicken Sie auf das Symbol, um einen Screenshot aufzunehmen</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Schalten Sie diese Berechtigungen ein, damit Kivrel funktioniert</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Mikrofon und Kamera: werden erst erfragt, wenn Sie sie im Aufnahmefeld einschalten.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Erteilt</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Die Seite kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Hier gibt es keinen Infobereich: Kivrels Menü ist im kleinen Fenster namens Kivrel. Nach dem Schließen öffnet es ein erneuter Aufruf von kivrel.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Aufnahme / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Beliebigen Bildschirmbereich aufnehmen und mit einem Klick exportieren</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Smart-Radierer · Hintergründe · Zusammenfügen</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Videobearbeitung</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Hintergrund · Zeiger · Kamera · Tastenanzeige · Eigener Zoom</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Wendet nacheinander system / zh / en an, gibt die Ergebnisse der eigenen und der Qt-Übersetzungen aus und beendet sich (zur Diagnose).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Nach dem Start das Einstellungsfenster öffnen.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Nach dem Start den Screenshot-Verlauf öffnen.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Direkt nach dem Start einen Screenshot aufnehmen.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Diese Sitzung in der angegebenen Sprache ausführen (system, zh, en, …), ohne sie in den Einstellungen zu speichern.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel – Werkzeug für Screenshots, Anmerkungen und Pins</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Eine zu öffnende .kivrel-Aufnahme.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel benötigt eine X11-Desktop-Sitzung: DISPLAY ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel benötigt eine X11-Desktop-Sitzung: Keine Verbindung zum Display %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Auch Debug-Meldungen (mit Zeiten) im Terminal und im Protokoll anzeigen.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 gestartet (Protokoll: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel läuft bereits: Die Anfrage wurde übergeben, dieser Prozess beendet sich</translation>
    </message>
</context>
</TS>
