<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Impossibile raggiungere il server. Controlla la rete e riprova.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>Impossibile inviare l&apos;e-mail di verifica. Riprova più tardi.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>Il codice di verifica è errato o scaduto. Richiedine uno nuovo.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Troppi codici errati. Richiedi un nuovo codice di verifica.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Troppe richieste. Riprova tra %1 secondi.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Troppe richieste. Riprova più tardi.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>L&apos;accesso è scaduto. Accedi di nuovo.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>Il server ha inviato una risposta incomprensibile. Riprova più tardi.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>L&apos;indirizzo e-mail non è valido.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Hai rifiutato questo accesso nella pagina web.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Tempo di accesso scaduto (il codice vale 10 minuti). Fai di nuovo clic su “Accedi con il browser”.</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Questa versione non supporta l&apos;accesso con il browser.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>Operazione non riuscita (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>È in corso il caricamento di un altro file. Riprova più tardi.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Caricamento annullato.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>Impossibile leggere il file, quindi non può essere caricato.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Accedi al tuo account per condividere tramite il cloud.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>Lo spazio cloud richiede un abbonamento.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>L&apos;abbonamento allo spazio cloud è scaduto; lo spazio è di sola lettura e non accetta caricamenti.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>Lo spazio cloud è pieno. Elimina prima alcuni file.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>Il file supera la dimensione massima consentita per un singolo file.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Non è ancora possibile condividere file di questo tipo.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>Impossibile generare da questo file le immagini per il controllo di sicurezza. Prova con un altro file.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Questo file è in revisione e al momento non può essere eliminato.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>La scadenza deve essere nel futuro e al massimo tra 10 anni.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>La password deve avere da 4 a 64 caratteri.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Questa immagine non ha superato il controllo di sicurezza automatico (o è stata segnalata), quindi non è possibile creare un link di condivisione. Se si tratta di un errore, contatta </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Connessione di rete non riuscita</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Accesso non effettuato o scaduto</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Nessun abbonamento allo spazio cloud</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Abbonamento allo spazio cloud scaduto</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Spazio cloud pieno</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>File troppo grande</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Tipo di file non supportato</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Controllo di sicurezza non superato (o segnalato)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Impossibile generare le immagini di controllo</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Abbonato</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Pagamento non riuscito</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Scaduto (sola lettura)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Scaduto</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Non abbonato</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Rinnovo il %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Abbonamento attivo</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Spazio %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>Lo store sta ritentando il pagamento; controlla il metodo di pagamento in «Gestisci abbonamento».</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Utilizzabile fino al %1, poi in sola lettura.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Abbonamento annullato.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Puoi scaricare ed eliminare i contenuti esistenti; riabbonati per riprendere caricamento e sincronizzazione.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>Il periodo di sola lettura è finito e i contenuti nel cloud verranno eliminati. Riabbonati per usarlo di nuovo.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>Con un abbonamento cloud puoi caricare screenshot e registrazioni, creare link di condivisione e sincronizzare le impostazioni tra dispositivi.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Punti soffusi</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Gradiente fluido</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Fluido estetico</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macaron</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Viola stellato</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Pesca</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Sale marino</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Tramonto</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Crepuscolo</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Menta</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Corallo</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Notte viola</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Oceano</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Calar del sole</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Foresta</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cyber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Imbrunire</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Nebbia mattutina</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Rétro</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Caramella</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Cerchio</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Mano</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Freccia piena</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Freccia lineare</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>Usa</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Memoria insufficiente: lo screenshot a scorrimento è stato interrotto.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Mostra la guida alle opzioni della riga di comando.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Mostra la guida, incluse le opzioni specifiche di Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Mostra le informazioni sulla versione.</translation>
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
        <translation>Kivrel non è riuscito a registrare le scorciatoie</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>Serve una sessione X11</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel ha bisogno di una sessione X11 (Xorg) per catturare screenshot.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Esci dalla sessione, scegli una sessione X11 (Xorg) nella schermata di accesso, accedi di nuovo e ripeti lo screenshot.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ho capito</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Screenshot a scorrimento</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Registrazione dello schermo</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Registra una guida</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fissa gli appunti</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Cronologia screenshot</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor di immagini</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Riconoscimento del testo</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>In conflitto con “%1”</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tutto lo schermo</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Seleziona un&apos;area…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Registra solo un&apos;app:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Ancora nessuna guida</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 passaggi)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Interrompi guida (%1 passaggi)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Ambito della registrazione della guida</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Chiudi tutte le immagini fissate</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Disattiva i clic passanti sulle immagini fissate</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Cronologia screenshot…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Modifica immagine…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Apri registrazione…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Guide recenti</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Account…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Guida per l&apos;utente…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Invia feedback…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Verifica aggiornamenti…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Esci da Kivrel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Larghezza cella</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Altezza cella</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Ampiezza</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Raggio degli angoli</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Rotazione della tela</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Rotazione delle celle</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Grana</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Onda</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Colore personalizzato</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Fai clic per scegliere un&apos;immagine o trascinala qui</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>Supporta PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Immagine mancante</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 passaggi</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Meno recenti</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Ultimi 3 giorni</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Ultimi 7 giorni</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Fissato</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Salvato</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Modificato</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Condiviso</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Incompleto</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Importato</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Esportato</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Fai clic per rimuovere il tag “%1”</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Esporta HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>Documenti HTML (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Esporta PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>Documenti PDF (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Esporta Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Documenti Markdown (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Esporta Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Documenti Word (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Esporta PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>Presentazioni PowerPoint (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Esporta pacchetto SCORM</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>Pacchetti SCORM 1.2 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Esporta JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>File JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Senza titolo)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Spessore (rotellina per regolare)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Dimensioni reali (100%)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Impossibile scrivere il file: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>Nessuna immagine da salvare</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>Nessuna cartella di salvataggio indicata</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Impossibile creare la cartella: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>%1 passaggi in totale</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>it</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Impossibile creare il documento PDF</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Impossibile creare la cartella delle immagini: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Impossibile scrivere l&apos;immagine: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Per registrare una guida bisogna rilevare i clic su tutto il desktop, cosa che questa sessione (Wayland) non consente. Scegli una sessione X11 nella schermata di accesso (per esempio “GNOME su Xorg”) e riprova.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Impossibile creare la cartella della guida</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Selezione %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tutto lo schermo</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Impossibile acquisire i fotogrammi (serve l&apos;autorizzazione “Registrazione dello schermo”)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Impossibile rilevare i clic del mouse</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>sul pulsante</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>sul link</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>sul menu a discesa</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>sul menu</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>sulla voce di menu</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>sul pulsante di opzione</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>sul campo di testo</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>sulla scheda</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>sulla voce dell&apos;elenco</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Premi un tasto</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Premi %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Premi %2 in %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Fai doppio clic</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Fai doppio clic in %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Fai clic con il tasto destro</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Fai clic con il tasto destro in %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Fai clic</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Fai clic in %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Fai clic con il tasto destro su “%1”</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Fai clic con il tasto destro %2 “%1”</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Fai doppio clic su “%1”</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Fai doppio clic %2 “%1”</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Fai clic su “%1”</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Fai clic %2 “%1”</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>Come usare %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Guida %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>In alto</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>A sinistra</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>A destra</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>In basso</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>In basso a destra</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorizzazione alla registrazione dello schermo non concessa</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Impossibile leggere l&apos;immagine dello schermo</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Combinazione di tasti non valida</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Tasto non supportato</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Questa scorciatoia è già usata da un&apos;altra applicazione</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Registrazione della scorciatoia non riuscita (codice di errore %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Impossibile connettersi al server grafico X</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>Il server grafico X non supporta XInput2; impossibile monitorare l&apos;input</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Impossibile monitorare gli eventi di input</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>L&apos;autorizzazione “Monitoraggio input” non è stata concessa</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Impossibile catturare lo schermo</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>Nessuno schermo da catturare</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorizzazione alla registrazione dello schermo non concessa</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Tempo scaduto per la cattura dello schermo</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorizzazione alla registrazione dello schermo non concessa</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Errore sconosciuto</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>Negli appunti non c&apos;è nulla da fissare</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Screenshot non riuscito</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>La cattura dello schermo non è terminata entro %1 s ed è stata annullata. Riprova.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Scegli un&apos;immagine da modificare</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Impossibile aprire</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Impossibile leggere l&apos;immagine: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Cronologia screenshot</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>Il file immagine non esiste più; la voce è stata rimossa dalla cronologia</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>aggiornamento di una voce</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>nuovo screenshot</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>Lo screenshot non è stato salvato nella cronologia (%1). Controlla lo spazio libero su disco e che la cartella %2 sia scrivibile.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>L&apos;indice della cronologia conteneva testo danneggiato; è stato letto con caratteri sostitutivi e la sua %n voce è stata conservata. Il file originale è stato conservato come %1.</numerusform>
            <numerusform>L&apos;indice della cronologia conteneva testo danneggiato; è stato letto con caratteri sostitutivi e tutte le sue %n voci sono state conservate. Il file originale è stato conservato come %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>L&apos;indice della cronologia era danneggiato ed è stato spostato in %1; %n voce è stata ripristinata dal backup.</numerusform>
            <numerusform>L&apos;indice della cronologia era danneggiato ed è stato spostato in %1; %n voci sono state ripristinate dal backup.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>L&apos;indice della cronologia era danneggiato ed è stato spostato in %1; non c&apos;era alcun backup utilizzabile.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>È stato ritrovato e rimesso nella cronologia %n altro screenshot.</numerusform>
            <numerusform>Sono stati ritrovati e rimessi nella cronologia altri %n screenshot.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>Il file immagine di questa voce della cronologia è mancante</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Salvataggio non riuscito</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salva screenshot</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Immagini (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Salvato</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Registrazione non riuscita</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Autorizzazione alla registrazione</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>registrazione</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Videocamera non disponibile</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Nessun accesso al microfono</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Nessun accesso alla videocamera</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Consenti Kivrel in Impostazioni di sistema › Privacy e sicurezza › Microfono, poi avvia di nuovo la registrazione</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Consenti Kivrel in Impostazioni di sistema › Privacy e sicurezza › Videocamera, poi avvia di nuovo la registrazione</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Autorizzazione non concessa</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Puoi attivarla più tardi in Impostazioni di sistema › Privacy e sicurezza</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Registra una guida</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Termina prima lo screenshot o la registrazione in corso.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Guida salvata. Aprila da “Guide recenti” nel menu dell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>La guida non è stata salvata (%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Esportazione completata</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Impossibile aprire la registrazione</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Apri registrazione</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Registrazione Kivrel / video (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>Il file non esiste: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Registrazione non salvata</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Registrazione dello schermo</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Non è un file: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Impossibile aprire la guida: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Link di condivisione rimosso</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>«%1» non ha superato il controllo di sicurezza automatico; il link non funziona più.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 file non hanno superato il controllo di sicurezza automatico; i loro link non funzionano più.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Impossibile modificare il link</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Link aggiornato</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · password impostata</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · nessuna password</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Operazione non riuscita</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Link disattivato</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>I visitatori non potranno più aprirlo; il file resta nel cloud</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Eliminazione non riuscita</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Eliminato dal cloud</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>Il link non funziona più; la cronologia locale conserva l’elemento</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Rinomina non riuscita</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Rinominato</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Condivisione non riuscita</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Caricamento…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Caricamento completato</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Caricamento non riuscito</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Caricamento completato</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Caricamento %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Registrazione Kivrel %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>File caricati: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Link copiati: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Scrittura non riuscita</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>Il disco è pieno: il disco che contiene %1 non ha più spazio libero</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>Il disco è pieno: il disco che contiene %1 richiede almeno %2 liberi</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>Nessuna area di notifica: usa Kivrel da questa finestra</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>La registrazione dello schermo non è disponibile: impossibile caricare il componente di registrazione</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Impossibile creare la cartella di registrazione: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>La videocamera non può registrare: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>Il monitoraggio dell&apos;input non è consentito: questa registrazione non includerà mouse e tasti. Consenti Kivrel in Impostazioni di sistema › Privacy e sicurezza › Monitoraggio input, poi registra di nuovo.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>La registrazione non è partita: il componente di registrazione non ha risposto</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Nessun accesso al microfono: consenti Kivrel in Impostazioni di sistema › Privacy e sicurezza › Microfono</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Registrazione non riuscita</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Impossibile unire le parti registrate: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Salva GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Salva registrazione</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Animazione GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Video MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Impossibile scrivere: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Creazione della GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>Impossibile creare la GIF: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 è pieno, quindi la registrazione non è stata salvata (è ancora intatta). Scegli un’altra posizione.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>Recuperata %n registrazione interrotta il %1; è nella cronologia.</numerusform>
            <numerusform>Recuperate %n registrazioni interrotte (l&apos;ultima il %1); sono nella cronologia.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Affiancata</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>In alto al centro</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>In basso al centro</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Ora (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Secondo</translation>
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
        <translation>Modelli OCR non trovati (esegui scripts/fetch_ocr_models.sh per scaricarli in models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Impossibile caricare i modelli OCR: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Caricamento dei modelli OCR non riuscito</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>File del modello OCR mancante: %1 (esegui scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Impossibile leggere %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>Il dizionario di riconoscimento è vuoto: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Impossibile caricare i modelli OCR: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>Il motore di riconoscimento del testo non è pronto</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>L&apos;immagine è troppo piccola</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Impossibile leggere l&apos;immagine</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>Il rilevamento del testo non ha prodotto risultati</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>L&apos;output del rilevamento del testo ha una forma inattesa</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>L&apos;output del rilevamento del testo è più piccolo dell&apos;input</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Rilevamento del testo non riuscito: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>Il riconoscimento del testo non ha prodotto risultati</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>L&apos;output del riconoscimento del testo ha una forma inattesa</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>L&apos;output del riconoscimento del testo è vuoto</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Riconoscimento del testo non riuscito: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Freccia</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Cuneo</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Doppia</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>A mano libera</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Righe auto: passando sul testo si evidenziano righe intere (richiede il riconoscimento del testo)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Righe auto</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Fai clic o trascina per cancellare le annotazioni che tocchi</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Sfocatura</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Intensità sfocatura</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Dimensione blocchi mosaico</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Rimuovi solo il soggetto, mantieni lo sfondo nel riquadro</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Riempi tutto il riquadro</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Semplice</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arrotondato</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rettangolo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Ellisse</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Spessore</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Dimensione testo</translation>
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
        <translation>Numero: se lo cambi, i numeri successivi si adeguano (senza un numero selezionato, è il prossimo da inserire)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Usa la rotellina sull&apos;immagine per cambiare l&apos;ingrandimento</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Altri colori</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Colore attuale</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Altri colori / I miei colori</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Testo della filigrana; fai clic sull&apos;orologio per inserire l&apos;ora</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Inserisci ora</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Disposizione della filigrana</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Testo della filigrana</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>Questo rapporto renderebbe la tela più grande di quanto si possa esportare (al massimo 65.535 pixel per lato), quindi non è stato applicato.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Nessuno sfondo</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Sfumato</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Uno sfondo a gradiente generato</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Usa una foto come sfondo</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Sfocato</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Usa l&apos;immagine stessa, sfocata, come sfondo</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Ripristina tutto</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Nessuno sfondo. Margine, angoli e ombra qui sotto si possono ancora regolare.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Tavolozza</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Colori dell&apos;immagine</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Tavolozza casuale</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Seme  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Casuale</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Carica foto</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Foto scelta · fai clic per cambiarla</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Intensità sfocatura</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Leggera</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Margine interno</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Angoli</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Scegli una foto di sfondo</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Scegli un&apos;immagine da sfocare</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Nessuno sfondo</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margine</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Altre impostazioni</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Se stessa</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Usa questa immagine stessa (sfocata) come sfondo</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Sfondo del desktop</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Usa l&apos;attuale sfondo del desktop come sfondo</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>La mia foto</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Fai clic per cambiare la foto</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Scegli una tua foto come sfondo</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>L</translation>
    </message>
    <message>
        <source>高</source>
        <translation>A</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copia link</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Imposta password</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>Non ancora disponibile in questa versione</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Questa versione non include il riconoscimento del testo</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 sono raccolti qui: fai clic sulla freccia per espanderli o configura tu la barra</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Seleziona prima l&apos;area da unire</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>La selezione è troppo piccola: uno screenshot a scorrimento richiede un&apos;area più grande</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Non è stato unito nulla: scorri la pagina e riprova</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Trascina prima per selezionare l&apos;area da riconoscere</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Riconoscimento...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Riconoscimento del testo non riuscito. Riprova</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>Nessun testo riconosciuto. Riprova</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Testo selezionato copiato</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Tutto il testo copiato</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift modo · C copia</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Testo troppo lungo: vengono mantenuti solo i primi %1 caratteri</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + trascina</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Rotellina</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Trascina</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + rotellina</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Cambia spessore</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Mantieni quadrato</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Mantieni cerchio</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Linea retta dal punto iniziale al cursore</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Evidenzia l&apos;intero riquadro</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Clic / trascina</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Cancella le annotazioni toccate</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Fai clic</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Aggiungi un numero</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Scrivi il testo del numero selezionato</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Cambia dimensione testo</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Riquadra l&apos;area da oscurare</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Cambia intensità mosaico / sfocatura</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Riquadra</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Copri il contenuto con lo sfondo circostante</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Riquadra l&apos;area da evidenziare, il resto viene scurito</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Quadrato / cerchio</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Scrivi testo</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>La filigrana compare mentre scrivi nella barra delle proprietà</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Clic su un blocco orario</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Inserisci l&apos;ora attuale (Backspace elimina l&apos;intero blocco)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Cambia opacità</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Cambia dimensione</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Riquadra l&apos;area da ingrandire</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Cambia ingrandimento</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Aggiungi testo</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Annulla lo screenshot</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Copia rapida</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Seleziona tutto lo schermo</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copia selezione</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salva screenshot</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Screenshot precedente nella cronologia</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Screenshot successivo nella cronologia</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Registrazione rapida</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Cursore, clic e tasti vengono registrati nel video; alla fine si apre la finestra di salvataggio</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Registra GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>Come sopra, convertita in GIF animata alla fine</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Registra e modifica</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Cursore e tasti restano separati; aggiungi gli effetti nell&apos;editor dopo</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Regola l&apos;area registrata</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Annulla registrazione</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Trascina sul testo</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Seleziona come testo (su più righe)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Clic sul testo</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Seleziona l&apos;intera riga (Ctrl / Shift per aggiungerne)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Copia il testo selezionato (nessuna selezione = tutto)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Chiudi il riconoscimento del testo</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Scorri la pagina per iniziare a unire</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Opacità</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Valore esadecimale del colore (per esempio F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Tavolozza</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Ripristina i 10 colori predefiniti (annulla i colori aggiunti, rimossi o riordinati)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>La tavolozza è vuota: fai clic su + per aggiungere il colore attuale, oppure su “Ripristina” per tornare ai predefiniti. Trascina un colore per riordinarlo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Aggiungi il colore attuale alla tavolozza</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Sinistra: colore originale   Destra: colore nuovo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>L&apos;area di ritaglio non è valida</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Ritagliata</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Questa versione non include il riconoscimento del testo</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Editor di immagini</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Scegli un&apos;immagine per iniziare: aggiungi uno sfondo, ritaglia, unisci e annota, tutto in un unico posto.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Scegli immagine</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Apri dagli appunti</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Screenshot recenti</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Mostra tutto</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>Ancora nessuno screenshot in cronologia. Cattura uno screenshot e comparirà qui.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Mostra tutto (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (immagine mancante)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Scegli un&apos;immagine da modificare</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Negli appunti non c&apos;è alcuna immagine</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Elimina questa voce</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Elimina</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Elimina dalla cronologia</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Eliminare questo screenshot? L&apos;operazione non si può annullare.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Ritaglia</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Unisci</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor di immagini</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostra barra laterale</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Nascondi barra laterale</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Fondi</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Resta in Unisci</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Prima fondi in un&apos;unica immagine</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Per ritagliare e ruotare, le immagini unite devono prima essere fuse in un&apos;unica immagine; gli spazi tra di esse diventano trasparenti. Dopo la fusione non è più possibile spostare o ridimensionare ogni immagine separatamente.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Sposta</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom indietro</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom avanti</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>Le annotazioni sono danneggiate; è stata aperta solo l&apos;immagine</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Importa immagini</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>Nessuna immagine da esportare</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>L&apos;immagine è troppo grande da esportare: riduci le immagini unite o ritagliala, poi riprova</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>Impossibile eseguire il rendering dell&apos;immagine; non è stato esportato nulla</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Libero</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annota</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Scegli uno strumento per regolarne lo stile qui.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Ruota e rifletti</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Ruota di 90° a sinistra</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Ruota immagine</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>La rotazione fonde prima lo sfondo e le annotazioni nell&apos;immagine; dopo non si potranno più modificare. Continuare?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Rifletti orizzontalmente</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Immagine speculare</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Il ribaltamento fonde prima lo sfondo e le annotazioni nell&apos;immagine; dopo non si potranno più modificare. Continuare?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Scegli screenshot</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>Immagini inserite: %1</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Aggancio automatico</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Fondi</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Rilascia qui le immagini o usa i pulsanti sopra; trascina un&apos;immagine per spostarla, trascina i suoi angoli per ridimensionarla, fai clic sulla × in alto a destra per rimuoverla.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Puoi tornare qui in qualsiasi momento per spostare e ridimensionare le immagini; le annotazioni non le seguono. Prima di ritagliare o ruotare, fai clic su “Fondi” per ottenere un&apos;unica immagine; gli spazi diventano trasparenti.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Contagocce: fai clic qui, poi in un punto qualsiasi dello schermo per prenderne il colore (Esc per annullare)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Dicci cosa non va o cosa ti piacerebbe. Se lasci la tua e-mail, ti risponderemo direttamente.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Qualcosa non va</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Altra domanda</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>Cosa è successo? Cosa ti aspettavi? Più sono precisi i passaggi per riprodurlo, meglio è.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>E-mail di contatto (facoltativa, per risponderti)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Aggiungi screenshot…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Incolla immagine dagli appunti</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Scegli screenshot</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Includi informazioni sull’ambiente</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Includi il registro recente (fino a 500 KB)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Puoi aggiungere al massimo %1 screenshot.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>Impossibile leggere questa immagine: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>Negli appunti non c’è nessuna immagine.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Invio…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Scrivi qualche parola in più, così capiamo cosa è successo.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>L’indirizzo e-mail non è valido (puoi lasciarlo vuoto).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>Il servizio di feedback non è disponibile al momento.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Errore di rete. Il testo è ancora qui, puoi riprovare.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Hai inviato molto di recente. Riprova più tardi (il testo è ancora qui).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Invio non riuscito (%1). Il testo è ancora qui; riprova o scrivi a %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Ricevuto, grazie! Numero di feedback %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 allegato/i non è stato caricato; il testo è arrivato per intero.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fine</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Link condivisi · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Nascondi i link meno recenti</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Mostra altri %1</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Bloccato</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>In revisione</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Eliminato dal cloud</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Revocato</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Scaduto</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Fai clic per copiare il link</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Nessuna scadenza</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>scaduto %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>scade %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Segnalato</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Rinomina file nel cloud…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copia link</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Copiato ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Rinomina file nel cloud</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Nome del file</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Impostazioni del link…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Revoca link…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Revoca link</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Revocare questo link? I visitatori non potranno più aprirlo; il file resta nel cloud.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Revoca</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Elimina dal cloud…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Elimina dal cloud</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Eliminare questo file dal cloud? Il link smette subito di funzionare; la voce della cronologia su questo computer resta.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Rimuovi voce</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Cronologia screenshot</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Mostra barra laterale</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Dimensione miniature</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Disposizione</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Più recenti prima</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Cerca: testo, #tag, app:nome</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Elenco</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Meno recenti prima</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>In uso: %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>meno di 1 MB</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Testo indicizzato %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Ancora nessuna cronologia. Screenshot, registrazioni e guide compariranno qui appena li crei.
Puoi anche trascinare qui delle immagini per importarle.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Nessun risultato.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>Elementi: %1</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>Elementi: %1 / %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Elimina dalla cronologia</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Impossibile scrivere: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Nascondi barra laterale</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Caricati</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Non caricati</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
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
        <translation>Guida</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Ultimi 7 giorni</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Ultimi 30 giorni</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Rinomina tag…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Rinomina tag</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Rinomina il tag “%1” in (il nome di un tag esistente unisce i due):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Rimuovi tag</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Rimuovere il tag “%1” da tutti gli elementi?

Gli elementi non vengono eliminati.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Ieri</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · elementi: %2</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Aggiungi tag</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Deseleziona</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Aggiungi tag</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Tag per i %1 elementi selezionati:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>Selezionati: %1</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Rimuovi dai preferiti</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Torna alla griglia (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Scarica (Salva con nome…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Precedente (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Successivo (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Pannello informazioni</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Trascina</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Trascina in un&apos;altra app o nel file manager</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Condividi…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copia immagine</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Carica nel cloud e copia il link</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Aggiungi una nota (ricercabile)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Aggiungi tag</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Testo nell&apos;immagine</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copia testo</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Nessun testo riconosciuto</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Riconoscimento non riuscito</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Dimensioni</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Apri nell&apos;editor video</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Apri nell&apos;editor delle guide</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Salva con nome…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Guide e progetti di registrazione vengono eliminati insieme e non si possono recuperare; i file video / GIF che hai salvato tu non vengono eliminati.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Vengono eliminate solo le voci della cronologia e le miniature; i file video / GIF restano.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">Le immagini originali e le miniature vengono eliminate insieme e non si possono recuperare.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Eliminare questa voce della cronologia?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Eliminare le %1 voci selezionate della cronologia?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Carica nel cloud e copia il link (un&apos;immagine non modificata copia il link esistente)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Passaggi</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 passaggi</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 caratteri</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Riconoscimento…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Immagine mancante</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: immagine troppo grande (%2 × %3 pixel)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: immagine incompleta, il file potrebbe essere troncato</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Immagini non importate</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annulla</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n voce spostata nel cestino</numerusform>
            <numerusform>%n voci spostate nel cestino</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Premi la nuova scorciatoia…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Non impostata</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>il file non esiste</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>non è un file immagine</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>l&apos;immagine è troppo grande per essere modificata</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>impossibile leggere l&apos;immagine; il file potrebbe essere danneggiato</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>%1 file ignorati perché non sono immagini modificabili</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>Il file video è mancante</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>Impossibile leggere questo video</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>Il file GIF è mancante</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>Impossibile leggere questa GIF</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>La guida è mancante o danneggiata</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Senza titolo)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>Questa guida non ha ancora passaggi visibili</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Riconoscimento del testo</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Chiudi il riconoscimento del testo (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Righe: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Copia righe selezionate (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copia tutto</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Apri negli strumenti di annotazione…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copia immagine</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Carica nel cloud</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Estrai testo</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Copia testo selezionato</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Esci dalla selezione del testo</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Salva con nome…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Sblocca</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Blocca</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Angoli arrotondati</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Bordo</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Clic passanti</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Riconoscimento del testo…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Riconoscimento del testo non riuscito</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Nessun testo riconosciuto</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Trascina per selezionare il testo · %1 per copiare · Esc per uscire</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Testo selezionato copiato</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Tutto il testo copiato</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Webcam</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Audio di sistema</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effetto clic</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Tasti a schermo</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Registra e modifica</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Registra GIF</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Video rapido</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Senza camera</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Nessuna videocamera trovata</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Terminare la registrazione e salvarla?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Scartare il video e ricominciare?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Ricomincia</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Eliminare il video? È definitivo.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rapida</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Disattiva microfono</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>Questa registrazione non ha il microfono</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Attiva microfono</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Audio di sistema</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Comprimi</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Espandi</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Riprendi</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Aiuto e domande frequenti</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Termini di servizio</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Impossibile aprire la pagina</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 copiato</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>E-mail di assistenza</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Invia feedback…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Feedback e problemi</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Descrivi un problema o un&apos;idea, screenshot benvenuti; lascia la tua e-mail e ti risponderemo</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Versione attuale v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Verifica automaticamente gli aggiornamenti</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Mostra la lente dei pixel</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Mostra il pannello dei colori</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift cambia formato, C copia.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Formato colore</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Rileva automaticamente le finestre</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Passa sopra una finestra per riquadrarla, fai clic per sceglierla.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Rileva pulsanti / campi nelle finestre</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Richiede l&apos;accessibilità del desktop (AT-SPI) attiva.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Includi il puntatore del mouse negli screenshot</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Mostra suggerimenti</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Mostra le etichette nella barra degli strumenti</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Conserva una cronologia degli screenshot</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Premi , e . durante la cattura per tornare indietro.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Registra l&apos;indirizzo della pagina web catturata</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Richiede l&apos;accessibilità (AT-SPI); funziona con Chromium e Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Indicizza il testo della cronologia degli screenshot</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Riconosce il testo degli screenshot passati così puoi cercarlo.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 giorni</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 giorni</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 anno</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Per sempre</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Conserva la cronologia per</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Preferiti e screenshot con tag non vengono mai rimossi.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Nessun limite</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Dimensione massima della cronologia</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Rilevamento intelligente</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Lente e contagocce</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Screenshot e cronologia</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Registrazione dello schermo</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Necessaria per screenshot e registrazioni; riavvia dopo averla concessa.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>richiede una sessione X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibilità</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Riconosce i pulsanti all&apos;interno delle finestre (facoltativo).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>richiede il servizio di accessibilità del desktop (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Monitoraggio input</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Registra mouse e tasti durante la registrazione (facoltativo).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Registra il microfono (facoltativo).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>richiede un dispositivo di registrazione audio funzionante</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Videocamera picture-in-picture (facoltativo).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>richiede accesso in lettura e scrittura a /dev/video* (gruppo video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Attiva tutto</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Autorizzazioni di sistema</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Concessa</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Non concessa</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Non concessa: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Tutte concesse</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Giorno della settimana</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Secondo</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Titolo della finestra</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>Nome dell&apos;app</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Caratteri casuali</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Contatore</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Non impostata: chiedi dove salvare ogni volta</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Scegli…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Percorso di salvataggio</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Scegli una cartella di salvataggio</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Salva direttamente nella cartella sopra</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Richiede una cartella; se disattivato, viene chiesto ogni volta.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Inserisci variabile</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Formato del nome file</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Aggiungi parti con “Inserisci variabile”.</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Usa l&apos;ora UTC nei nomi dei file</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Aggiungi @2x ai nomi degli screenshot HiDPI (2×)</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Formato immagine</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Riduci gli screenshot HiDPI (2×) a 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Aggiungi un bordo di 1 px agli screenshot</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Solo immagine</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Immagine + file</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Solo file</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>Cosa mette negli appunti una copia</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>Con un file si incolla nelle chat e nel file manager.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Nomi dei file</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Inserisci un percorso completo (che inizi con / o ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Questa cartella non esiste.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>Impossibile scrivere in questa cartella.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Finestra di esempio</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>App di esempio</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Seleziona un&apos;area e annotala.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Screenshot a scorrimento</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Seleziona un&apos;area, poi scorri e unisci automaticamente.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Avvia / interrompi una registrazione dello schermo.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Registra una guida</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Avvia / termina la registrazione di una guida passo passo.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Fissa gli appunti</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Fissa l&apos;immagine negli appunti.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Cronologia screenshot</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Apri la cronologia degli screenshot.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor di immagini</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Apri l&apos;editor di immagini.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Riconoscimento del testo</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Seleziona un&apos;area e riconoscine il testo.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Interrompi registrazione (facoltativo)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Facoltativo: di solito basta premere di nuovo la scorciatoia di registrazione per interromperla.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Resta nell&apos;area di notifica dopo l&apos;accesso.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Segui il sistema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Scorri in su = ingrandisci</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Scorri in giù = ingrandisci</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Direzione dello zoom con la rotellina</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Zoom, spessore e dimensione del testo seguono questa direzione</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Autorizzazioni</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Generali</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Aspetto e lingua</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Impossibile modificare: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Opacità iniziale delle immagini fissate</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + rotellina la regola in qualsiasi momento.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Clic passanti per le nuove immagini fissate</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Si disattiva dall&apos;icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Registra l&apos;audio di sistema</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Il valore predefinito nel pannello di registrazione.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effetto clic</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Mostra un&apos;onda dove fai clic.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Tasti a schermo</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Mostra i tasti che premi.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Attiva microfono e videocamera nel pannello di registrazione quando ti servono; l&apos;accesso viene chiesto al primo utilizzo.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Predefiniti</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Apri l&apos;editor al termine della registrazione</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Segna i clic con un cerchio rosso</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Ogni passaggio riceve automaticamente un indicatore, modificabile nell&apos;editor.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Tasto di attivazione</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Anche la pressione di questo tasto registra un passaggio; lascialo vuoto per registrare solo i clic.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Seleziona tutto lo schermo</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copia selezione</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Salva screenshot</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Precedente nella cronologia</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Successivo nella cronologia</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>Nella schermata di cattura Ctrl e Super funzionano allo stesso modo.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Ripristina le scorciatoie predefinite</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Scorciatoie</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Scorciatoie globali</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Scorciatoie della schermata di cattura</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>In conflitto con “%1”</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Accedi al tuo account Kivrel</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Accedi per condividere screenshot e registrazioni tramite il cloud.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Accedi</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Impostazioni di Kivrel</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Accesso non effettuato</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Nessuna videocamera trovata</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Accedi per usare il cloud e condividere screenshot e registrazioni.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copia link</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Accedi nel browser</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Recupera di nuovo lo stato dell’account e del cloud</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Pagina account</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Gestisci profilo e abbonamento cloud sul web</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>Nessun portachiavi di sistema: questo accesso vale solo finché Kivrel resta aperto; al prossimo avvio dovrai accedere di nuovo.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 giorno</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 giorni</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Validità dei link</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Per quanto tempo restano validi i nuovi link di condivisione.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Completa l’accesso nel browser. Codice: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Accedi per usare il cloud</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Aggiornamento…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Aggiornato</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Elimina account</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Impostazioni link</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Scadenza</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Attuale: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Uguale</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Mantieni la scadenza attuale</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 giorno</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Scade tra 1 giorno</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 giorni</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Scade tra 7 giorni</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 gg</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Scade tra 30 giorni</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 gg</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Scade tra 90 giorni</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Non scade mai</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Scegli una data di scadenza</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Password di accesso</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Attuale: impostata</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Attuale: nessuna</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Digita una nuova password per cambiarla</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Imposta una password di accesso</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Mostra / nascondi password</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Lascia vuoto per mantenere la password; digitane una nuova per cambiarla</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Facoltativa · 4–64 caratteri; i visitatori devono inserirla per vedere</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Rimuovi la password (chiunque può aprire il link)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Disattiva subito il link</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>I visitatori non potranno più aprirlo; il file resta nel cloud</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Disattiva ora</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>scade %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Scaduto il %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>La password deve avere da 4 a 64 caratteri.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Disattivare subito questo link di condivisione? I link già inviati non si apriranno più.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Nascondi l&apos;elenco dei passaggi</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Passaggi</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Annulla modifica del passaggio</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Ripeti modifica del passaggio</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Aggiungi passaggio</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Mostra l&apos;elenco dei passaggi</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Titolo del documento</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Annulla annotazione</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Ripeti annotazione</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Questo è un passaggio di testo: basta inserire titolo e descrizione qui sotto.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annota</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Ritaglia</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Reimposta il segno del clic</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Applica la pixelatura a tutti i passaggi</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Prima riquadra con “Mosaico” ciò che va nascosto nel passaggio attuale, poi fai clic qui: lo stesso punto verrà pixelato in tutti gli altri passaggi.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Titolo e descrizione</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Comprimi titolo e descrizione</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Titolo del passaggio, ad es. Fai clic sul pulsante “Salva”</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Aggiungi una descrizione (facoltativa): perché si fa questo passaggio, a cosa fare attenzione…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Espandi titolo e descrizione</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Titolo del blocco (vuoto: “Suggerimento / Avviso / Nota”)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Contenuto del blocco: dettagli (facoltativo)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Guida - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>Il file dello screenshot di questo passaggio non è stato trovato.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Ancora nessun passaggio. Fai clic su “+” a sinistra per aggiungerne uno.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>La guida non è stata salvata: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 passaggi</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>Il primo passaggio non può essere un sottopassaggio</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Guida non salvata</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>Impossibile scrivere doc.json: %1
Chiudendo di nuovo le modifiche non salvate andranno perse.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Inserisci il contenuto qui sotto</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Inserisci titolo e descrizione qui sotto</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Nascosto · saltato nell&apos;esportazione</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Passaggio di testo</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Incolla immagine dagli appunti</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Scegli file immagine…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Annulla digitazione</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Ripeti digitazione</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Inserisci link</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Indirizzo del link (solo http / https)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>I link devono essere indirizzi http o https</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Passaggio eliminato (Ctrl+Z / Annulla lo ripristina)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Nuovo passaggio</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Impossibile salvare l’immagine: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Negli appunti non c’è un’immagine</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Scegli immagine</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>Impossibile leggere questa immagine</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Impossibile salvare l’immagine ritagliata: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Prima copri con «Mosaico» ciò che va nascosto nel passaggio attuale</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Tutti i passaggi sono già oscurati in questi punti</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>%1 aree oscurate in %2 passaggi</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Copertina</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Prima pagina delle esportazioni</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Copertina: prima pagina delle esportazioni, si imposta a destra</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Prima pagina delle esportazioni; senza numero di passaggio</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Aggiungi una copertina alle esportazioni</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Sottotitolo</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>es. Manuale di inserimento per i nuovi assunti</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Autore / reparto</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Facoltativo</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>es. 2026-10-21 (vuoto: data di creazione)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Colore di accento</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Scegli logo…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Scegli un logo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Questo file non è un’immagine: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Nessun logo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>Il logo non è stato salvato: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Copertina disattivata · esclusa dalle esportazioni</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Presentazione PowerPoint…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Pacchetto SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Anteprima…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>Nessun passaggio da mostrare in anteprima (sono tutti nascosti)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Esportazione non riuscita</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>Nessun passaggio da esportare (sono tutti nascosti)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Esportazione…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Esportato: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Passaggi importati: %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Importa da altre guide…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 passaggi</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Corsivo</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Barrato</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Elenco puntato</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Elenco numerato</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Inserisci link</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Cancella formattazione</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Importa passaggi da altre guide</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Scegli cartella…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 passaggi)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Non ci sono ancora altre guide. Fai clic su “Scegli cartella…” per indicarne una.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>Impossibile leggere questa guida</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(senza titolo)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Riquadro] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Testo] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>Questa cartella non contiene alcuna guida (manca doc.json)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Scegli la cartella di una guida</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Mostra nel documento</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Nascondi nel documento</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Rendi passaggio principale</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Rendi sottopassaggio</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Duplica passaggio</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Inserisci passaggio di testo sotto</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Passaggio di testo semplice</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Inserisci riquadro sotto</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Tipo di blocco</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Elimina passaggio</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Anteprima - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Torna alla modifica</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Documento PDF…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Documento Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Presentazione PowerPoint…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Documento HTML…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Pacchetto SCORM 1.2…</translation>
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
        <translation>%1 clic ignorati (trascinamenti / fuori dall&apos;app scelta / durante la pausa)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Scartare i %1 passaggi registrati? L&apos;operazione non si può annullare.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>In pausa · %1</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>Passaggi: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fine</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fine</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Trascina uno strumento: rilascialo nella barra per spostarlo; trascinalo in “Strumenti disponibili” qui sotto per nasconderlo; riportalo nella barra per mostrarlo. Anche un clic lo alterna. Gli strumenti nascosti si trovano dietro la freccia di espansione alla fine della barra di cattura.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Disposizione della barra degli strumenti</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Ripristina predefiniti</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Strumenti disponibili (rilascia qui per nascondere)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Penna</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Evidenziatore</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Ritocco</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Riflettore</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigrana</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Scorrimento</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Configura la barra degli strumenti</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Mostra gli strumenti nascosti</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Nascondi strumenti</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Caricamento…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Cursore</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Tasti</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Editor video</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Nascondi barra laterale</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Mostra barra laterale</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Segui le proporzioni del video</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Esporta come video MP4…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Esporta come GIF animata…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Esporta e crea un link di condivisione…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Salva come progetto .kivrel…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Dividi</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Elimina clip</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Riproduci / Pausa</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Riproduzione continua</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Audio di sistema</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Riduci la timeline</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Ingrandisci la timeline</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Impossibile leggere il video</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Impossibile creare una cartella temporanea</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Salva progetto di registrazione</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Registrazione Kivrel (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Salvataggio non riuscito</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>vale per la traccia attuale</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Rimuovi il confine (unisci al blocco adiacente)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Questa modifica contiene sovrapposizioni, zoom, sfondo o tagli da imprimere nel video: “Alta” ricodifica al bitrate massimo e resta nitida con lo zoom; senza questi effetti l&apos;originale può essere conservato così com&apos;è (senza perdita, in pochi secondi)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Niente da imprimere: “Alta” conserva l&apos;originale così com&apos;è, identico all&apos;anteprima e al file di origine, senza perdita e in pochi secondi</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Bassa · Risparmia spazio</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Media · Consigliata</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Alta · Ultra HD</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Originale conservato · %1 MB · secondi</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Mbps · %2 MB · circa %3 s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Attiva o disattiva audio di sistema e microfono per ogni parte della registrazione</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>Questa registrazione non ha audio. Attiva “Audio di sistema” o “Microfono” nel pannello durante la registrazione e il video avrà quella traccia.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Blocco %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Audio in questo blocco</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Fai clic su “Dividi” sulla traccia “%1” della timeline per attivarlo o disattivarlo per parti.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Scegli video della videocamera</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Video (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Impossibile leggere questo video</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Sovrapponi l&apos;immagine della videocamera al video</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>Questa registrazione non ha immagini della videocamera. Attiva “Videocamera” nel pannello quando registri per modificare e verrà registrata a parte; oppure scegli ora un video da sovrapporre.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Scegli video della videocamera…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Mostra videocamera</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Mostra videocamera (generale)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Per posizionare la videocamera diversamente nel tempo, fai clic su “Dividi” sulla traccia “Videocamera” della timeline e imposta ogni blocco.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Videocamera in questo blocco</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Applica a tutti i blocchi</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rettangolo</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Cerchio</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arrotondato</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>Puoi anche trascinare la videocamera nell&apos;anteprima.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Altre impostazioni</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Specchia</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>Il puntatore registrato e i suoi effetti di clic</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>Questo video non ha il mouse registrato (solo “Registra e modifica” registra puntatore, clic e tasti).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Mostra cursore</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effetto clic</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Mostra scia</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Nascondi se fermo</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Comportamento</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Smussatura</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Rimbalzo al clic</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Sfocatura di movimento</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Sfocatura dei bordi</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Durata del rimbalzo</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Colore del clic</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Onda al clic</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Spessore</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Mostra nel video le scorciatoie premute</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>Questo video non ha tasti registrati, quindi queste impostazioni non hanno effetto. I tasti già visibili sono stati impressi da “Registrazione rapida” e non si possono modificare; per regolarli qui, registra con “Registra e modifica” (serve l&apos;autorizzazione “Monitoraggio input” con “Tasti a schermo” attivo).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Mostra tasti</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>In basso al centro</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>Puoi anche trascinare i tasti nell&apos;anteprima.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Pieno</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Posizione libera</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Ingrandisce dove fai clic e segue il puntatore</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>Questo video non ha il mouse registrato e non può essere analizzato. Trascina sulla traccia “Zoom” della timeline per aggiungere segmenti a mano.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Zoom intelligente</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Intensità</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Leggero</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>Circa 1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>Circa 1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>Circa 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Analizza di nuovo</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Aggiungi segmento</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Segmento di zoom selezionato</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Ingrandimento</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Trascina il riquadro blu tratteggiato nell&apos;anteprima per spostare l&apos;area ingrandita.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centra</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 segmenti. Fai clic su un blocco viola della timeline per regolarlo singolarmente.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Durata della messa a fuoco</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Cancella tutti i segmenti di zoom</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Carica prima un video</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>La testina è su una parte eliminata (qui non ci sono più immagini). Spostala nella clip da dividere</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Questa clip è troppo corta per essere divisa</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>La testina è troppo vicina al bordo della clip: lascia più di %1 ms per lato per dividere</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Qualità video</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Impossibile esportare sulla registrazione in modifica: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Esporta GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Esporta video</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animata (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Video MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Esportazione non riuscita</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Esportazione… (Esc per annullare)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Nascosto</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>关</source>
        <translation>No</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>Questa registrazione non ha questa traccia</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>La testina è su una parte eliminata (qui non ci sono più immagini). Spostala dove vuoi dividere</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>La testina è troppo vicina a un limite: lascia più di %1 ms per lato per dividere</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>Impossibile leggere le modifiche di questo progetto</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Dimensioni di uscita</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · registrazione al %3%</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>Impossibile scrivere la foto di sfondo nel progetto</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>Impossibile leggere la foto di sfondo del progetto; viene usato lo sfondo predefinito</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Foto di sfondo «%1» non trovata; viene usato lo sfondo predefinito</translation>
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
        <translation>Trascina qui per aggiungere un segmento di zoom, o analizza automaticamente in “Zoom” a sinistra</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Cattura quando vuoi</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Premi la scorciatoia e cattura qualsiasi parte dello schermo</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Annotazioni complete</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Rettangolo · Freccia · Penna · Testo · Mosaico · Numero · Riflettore · Lente · Filigrana</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Fissa sul desktop</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Fissa uno screenshot sullo schermo per confrontare</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Torna agli screenshot precedenti quando vuoi</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Screenshot a scorrimento</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Scorri mentre catturi: tutto in un&apos;unica immagine lunga</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Registrazione schermo</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Serve per screenshot e registrazioni; attiva dopo il riavvio</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>richiede una sessione X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibilità</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Rileva pulsanti / campi nelle finestre durante la cattura</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>richiede il servizio di accessibilità del desktop (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Monitoraggio input</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Mostra clic e tasti nelle registrazioni</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Benvenuto in Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Screenshot ultrarapidi</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Inizia</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel risiede nell&apos;area di notifica: fai clic sulla sua icona per catturare uno screenshot</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Attiva queste autorizzazioni perché Kivrel funzioni</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Microfono e videocamera: vengono chiesti solo quando li attivi nel pannello di registrazione.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Concessa</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Impossibile aprire la pagina</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Qui non c’è un’area di notifica: il menu di Kivrel è nella piccola finestra chiamata Kivrel. Se la chiudi, esegui di nuovo kivrel per riaprirla.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Registrazione / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Registra qualsiasi area dello schermo ed esporta con un clic</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Modifica immagini</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Ritocco · Sfondi · Unione di immagini</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Modifica video</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Sfondo · Cursore · Webcam · Tasti premuti · Zoom personalizzato</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Applica a turno system / zh / en, stampa il risultato delle traduzioni dell&apos;app e di Qt, poi esce (per la diagnostica).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Apri la finestra delle impostazioni dopo l&apos;avvio.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Apri la cronologia degli screenshot dopo l&apos;avvio.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Cattura uno screenshot subito dopo l&apos;avvio.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Esegui questa sessione nella lingua indicata (system, zh, en, …) senza salvarla nelle impostazioni.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel, strumento per screenshot, annotazioni e immagini fissate</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Una registrazione .kivrel da aprire.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel richiede una sessione desktop X11: DISPLAY non è impostata.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel richiede una sessione desktop X11: impossibile connettersi al display %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Mostra anche i messaggi di debug (con i tempi) nel terminale e nel registro.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 avviato (registro: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel è già in esecuzione: la richiesta gli è stata passata, questo processo termina</translation>
    </message>
</context>
</TS>
