<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Impossible de joindre le serveur. Vérifiez votre réseau et réessayez.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>L&apos;e-mail de vérification n&apos;a pas pu être envoyé. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>Le code de vérification est incorrect ou a expiré. Demandez-en un nouveau.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Trop de codes erronés. Demandez un nouveau code de vérification.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Trop de requêtes. Réessayez dans %1 secondes.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Trop de requêtes. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Votre connexion a expiré. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>Le serveur a renvoyé une réponse incompréhensible. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>L&apos;adresse e-mail n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Vous avez refusé cette connexion sur la page web.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Délai de connexion dépassé (le code est valable 10 minutes). Cliquez à nouveau sur «&#xa0;Se connecter dans le navigateur&#xa0;».</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Cette version ne permet pas la connexion par le navigateur.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>L&apos;opération a échoué (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Un autre fichier est en cours d&apos;envoi. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Envoi annulé.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>Impossible de lire le fichier&#xa0;; il ne peut pas être envoyé.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Connectez-vous à votre compte pour partager via le cloud.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>Le stockage cloud nécessite un abonnement.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Votre abonnement au stockage cloud a expiré&#xa0;; il est en lecture seule et n&apos;accepte plus d&apos;envois.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>Le stockage cloud est plein. Supprimez d&apos;abord quelques fichiers.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>Le fichier dépasse la taille maximale autorisée pour un fichier.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Ce type de fichier ne peut pas encore être partagé.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>Impossible de créer les images de contrôle de sécurité à partir de ce fichier. Essayez un autre fichier.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Ce fichier est en cours de vérification et ne peut pas être supprimé pour l&apos;instant.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>L&apos;expiration doit être dans le futur et au plus dans 10 ans.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Le mot de passe doit compter de 4 à 64 caractères.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Cette image n&apos;a pas passé le contrôle de sécurité automatique (ou a été signalée)&#xa0;; aucun lien de partage ne peut être créé. S&apos;il s&apos;agit d&apos;une erreur, contactez </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Échec de la connexion réseau</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Non connecté ou connexion expirée</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Pas d&apos;abonnement au stockage cloud</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Abonnement au stockage cloud expiré</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Stockage cloud plein</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>Fichier trop volumineux</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Type de fichier non pris en charge</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Contrôle de sécurité automatique échoué (ou signalé)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Impossible de créer les images de contrôle</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Abonné</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Échec du paiement</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Expiré (lecture seule)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Expiré</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Non abonné</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Renouvellement le %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Abonnement actif</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Stockage %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>La boutique retente le paiement ; vérifiez votre moyen de paiement dans « Gérer l’abonnement ».</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Utilisable jusqu’au %1, puis en lecture seule.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Abonnement annulé.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Vous pouvez télécharger et supprimer le contenu existant ; réabonnez-vous pour reprendre l’envoi et la synchronisation.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>La période de lecture seule est terminée et le contenu du cloud sera supprimé. Réabonnez-vous pour l’utiliser à nouveau.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>Avec un abonnement cloud, envoyez captures et enregistrements, créez des liens de partage et synchronisez vos réglages entre appareils.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Points doux</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Dégradé fluide</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Fluide esthétique</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Macaron</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Violet étoilé</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Pêche</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Sel marin</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Coucher de soleil</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Crépuscule</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Menthe</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Lavande</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Aurore boréale</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Corail</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Nuit violette</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Océan</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Soleil couchant</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Forêt</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Cyber</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Tombée de la nuit</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Brume matinale</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Rétro</translation>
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
        <translation>Basique</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Flèche pleine</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Flèche simple</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>Utiliser</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Mémoire insuffisante&#xa0;: la capture défilante s&apos;est arrêtée.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l’aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l’aide, y compris les options propres à Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Affiche les informations de version.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel n&apos;a pas pu enregistrer les raccourcis</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>Une session X11 est nécessaire</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel a besoin d&apos;une session X11 (Xorg) pour faire des captures d&apos;écran.</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Déconnectez-vous, choisissez une session X11 (Xorg) sur l&apos;écran de connexion, reconnectez-vous puis refaites la capture.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Compris</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Capture défilante</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Enregistrement de l&apos;écran</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Enregistrer un guide</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Épingler le presse-papiers</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historique des captures</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Éditeur d&apos;images</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconnaissance de texte</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>En conflit avec «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tout l&apos;écran</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Sélectionner une zone…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Enregistrer une seule application&#xa0;:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Aucun guide pour l&apos;instant</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 étapes)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Arrêter le guide (%1 étapes)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Portée de l&apos;enregistrement du guide</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Fermer toutes les images épinglées</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Désactiver le clic traversant des images épinglées</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>Historique des captures…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Modifier une image…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Ouvrir un enregistrement…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Guides récents</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Compte…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Guide d&apos;utilisation…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Envoyer un commentaire…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Quitter Kivrel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Largeur de cellule</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Hauteur de cellule</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Rayon des coins</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Rotation du canevas</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Rotation des cellules</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Ondulation</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Couleur personnalisée</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Cliquez pour choisir une image, ou faites-la glisser ici</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>PNG / JPG / WebP / BMP / GIF acceptés</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Image manquante</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 étapes</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Plus tôt</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>3 derniers jours</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Épinglé</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Partagé</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Inachevé</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Importé</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exporté</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Cliquez pour retirer l&apos;étiquette «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Exporter en HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>Documents HTML (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Exporter en Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Documents Markdown (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Exporter en Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Documents Word (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Exporter en PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>Présentations PowerPoint (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Exporter un paquet SCORM</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>Paquets SCORM 1.2 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Exporter en JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Sans titre)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Épaisseur (molette pour régler)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Taille réelle (100 %)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Impossible d&apos;écrire le fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>Aucune image à enregistrer</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>Aucun dossier d&apos;enregistrement indiqué</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Impossible de créer le dossier&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>%1 étapes au total</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Astuce</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>fr</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Impossible de créer le document PDF</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Impossible de créer le dossier d&apos;images&#xa0;: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Impossible d&apos;écrire l&apos;image&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>L&apos;enregistrement d&apos;un guide doit capter les clics sur tout le bureau, ce que cette session (Wayland) ne permet pas. Choisissez une session X11 sur l&apos;écran de connexion (par exemple «&#xa0;GNOME sur Xorg&#xa0;») et réessayez.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Impossible de créer le dossier du guide</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Sélection %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Tout l&apos;écran</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Impossible de capter les images (autorisation «&#xa0;Enregistrement de l&apos;écran&#xa0;» requise)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Impossible de capter les clics de la souris</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>le bouton</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>le lien</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>le menu déroulant</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>le menu</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>l&apos;élément de menu</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>le bouton radio</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>le champ de saisie</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>l&apos;onglet</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>l&apos;élément de liste</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Appuyez sur une touche</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Appuyez sur %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Appuyez sur %2 dans %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Double-cliquez</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Double-cliquez dans %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Cliquez avec le bouton droit</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Cliquez avec le bouton droit dans %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Cliquez</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Cliquez dans %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Cliquez avec le bouton droit sur «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Cliquez avec le bouton droit sur %2 «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Double-cliquez sur «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Double-cliquez sur %2 «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Cliquez sur «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Cliquez sur %2 «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>Comment utiliser %1</translation>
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
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>En haut</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>À droite</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>En bas</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>En bas à droite</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorisation d&apos;enregistrement de l&apos;écran non accordée</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Impossible de lire l&apos;image de l&apos;écran</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Combinaison de touches non valide</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Touche non prise en charge</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Ce raccourci est déjà utilisé par une autre application</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Échec de l&apos;enregistrement du raccourci (code d&apos;erreur %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Impossible de se connecter au serveur d&apos;affichage X</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>Le serveur d&apos;affichage X ne prend pas en charge XInput2&#xa0;; impossible de surveiller les saisies</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Impossible de surveiller les événements de saisie</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>L&apos;autorisation «&#xa0;Surveillance des saisies&#xa0;» n&apos;a pas été accordée</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Impossible de capturer l&apos;écran</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>Aucun écran à capturer</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorisation d&apos;enregistrement de l&apos;écran non accordée</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Délai de capture de l&apos;écran dépassé</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Autorisation d&apos;enregistrement de l&apos;écran non accordée</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>Le presse-papiers ne contient rien à épingler</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Échec de la capture</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>La capture de l&apos;écran ne s&apos;est pas terminée en %1 s et a été annulée. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Choisir une image à modifier</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Ouverture impossible</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Impossible de lire l&apos;image&#xa0;: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historique des captures</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>Le fichier image n&apos;existe plus&#xa0;; l&apos;entrée a été retirée de l&apos;historique</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>mise à jour d&apos;une entrée</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>nouvelle capture</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>La capture n&apos;a pas été ajoutée à l&apos;historique (%1). Vérifiez l&apos;espace disque libre et que le dossier %2 est accessible en écriture.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>L&apos;index de l&apos;historique contenait du texte endommagé&#xa0;; il a été lu avec des caractères de remplacement et %n entrée a été conservée. Le fichier d&apos;origine a été gardé sous %1.</numerusform>
            <numerusform>L&apos;index de l&apos;historique contenait du texte endommagé&#xa0;; il a été lu avec des caractères de remplacement et ses %n entrées ont toutes été conservées. Le fichier d&apos;origine a été gardé sous %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>L&apos;index de l&apos;historique était endommagé et a été déplacé vers %1&#xa0;; %n entrée a été restaurée depuis la sauvegarde.</numerusform>
            <numerusform>L&apos;index de l&apos;historique était endommagé et a été déplacé vers %1&#xa0;; %n entrées ont été restaurées depuis la sauvegarde.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>L&apos;index de l&apos;historique était endommagé et a été déplacé vers %1&#xa0;; aucune sauvegarde utilisable.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>%n autre capture a été retrouvée et remise dans l&apos;historique.</numerusform>
            <numerusform>%n autres captures ont été retrouvées et remises dans l&apos;historique.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>Le fichier image de cette entrée de l&apos;historique est manquant</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Enregistrer la capture</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Images (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Échec de l&apos;enregistrement vidéo</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Autorisation d&apos;enregistrement</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>enregistrement vidéo</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Caméra indisponible</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Pas d&apos;accès au microphone</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Pas d&apos;accès à la caméra</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Autorisez Kivrel dans Paramètres système › Confidentialité et sécurité › Microphone, puis relancez l&apos;enregistrement</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Autorisez Kivrel dans Paramètres système › Confidentialité et sécurité › Caméra, puis relancez l&apos;enregistrement</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Autorisation non accordée</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Vous pourrez l&apos;activer plus tard dans Paramètres système › Confidentialité et sécurité</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Enregistrer un guide</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Terminez d&apos;abord la capture ou l&apos;enregistrement en cours.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Guide enregistré. Ouvrez-le depuis «&#xa0;Guides récents&#xa0;» dans le menu de la zone de notification.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>Le guide n&apos;a pas été enregistré (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Exportation terminée</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Impossible d&apos;ouvrir l&apos;enregistrement</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Ouvrir un enregistrement</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Enregistrement Kivrel / vidéo (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>Ce fichier n&apos;existe pas&#xa0;: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Enregistrement non sauvegardé</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Enregistrement de l&apos;écran</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Ce n&apos;est pas un fichier : %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Impossible d’ouvrir le guide : %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Lien de partage retiré</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>« %1 » n’a pas passé le contrôle de sécurité automatique ; son lien ne fonctionne plus.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>%1 fichiers n’ont pas passé le contrôle de sécurité automatique ; leurs liens ne fonctionnent plus.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Impossible de modifier le lien</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Lien mis à jour</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · mot de passe défini</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · sans mot de passe</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Échec de l’opération</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Lien désactivé</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Les visiteurs ne peuvent plus l’ouvrir ; le fichier reste dans le cloud</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Supprimé du cloud</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>Le lien ne fonctionne plus ; l’historique local conserve l’élément</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Échec du renommage</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Renommé</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Échec du partage</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Mise en ligne…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Mise en ligne terminée</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Échec de la mise en ligne</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Mise en ligne terminée</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Mise en ligne %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Enregistrement Kivrel %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Fichiers mis en ligne : %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Liens copiés : %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Échec de l’écriture</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>Le disque est plein : le disque contenant %1 n’a plus d’espace libre</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>Le disque est plein : le disque contenant %1 doit avoir au moins %2 libres</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>Pas de zone de notification&#xa0;: utilisez Kivrel depuis cette fenêtre</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>L&apos;enregistrement de l&apos;écran est indisponible&#xa0;: le composant d&apos;enregistrement ne peut pas être chargé</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Impossible de créer le dossier d&apos;enregistrement&#xa0;: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>La caméra ne peut pas enregistrer&#xa0;: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>La surveillance des saisies n&apos;est pas autorisée&#xa0;: cet enregistrement ne contiendra ni la souris ni les touches. Autorisez Kivrel dans Paramètres système › Confidentialité et sécurité › Surveillance des saisies, puis recommencez.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>L&apos;enregistrement n&apos;a pas démarré&#xa0;: le composant d&apos;enregistrement ne répond pas</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Pas d&apos;accès au microphone&#xa0;: autorisez Kivrel dans Paramètres système › Confidentialité et sécurité › Microphone</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Échec de l&apos;enregistrement vidéo</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Impossible d&apos;assembler les parties enregistrées&#xa0;: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Enregistrer le GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Enregistrer la vidéo</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Animation GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vidéo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Écriture impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Création du GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>Impossible de créer le GIF&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 est plein : l’enregistrement n’a pas été sauvegardé (il reste intact). Choisissez un autre emplacement.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>%n enregistrement interrompu le %1 a été récupéré ; il est dans l&apos;historique.</numerusform>
            <numerusform>%n enregistrements interrompus ont été récupérés (le dernier le %1) ; ils sont dans l&apos;historique.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Répété</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>En haut au centre</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>En bas au centre</translation>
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
        <translation>Heure</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Heure (12 h)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconde</translation>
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
        <translation>Modèles OCR introuvables (exécutez scripts/fetch_ocr_models.sh pour les télécharger dans models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Impossible de charger les modèles OCR&#xa0;: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Échec du chargement des modèles OCR</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>Fichier de modèle OCR manquant&#xa0;: %1 (exécutez scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>Le dictionnaire de reconnaissance est vide&#xa0;: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Impossible de charger les modèles OCR&#xa0;: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>Le moteur de reconnaissance de texte n&apos;est pas prêt</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>L&apos;image est trop petite</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Impossible de lire l&apos;image</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>La détection de texte n&apos;a rien produit</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>La sortie de la détection de texte a une forme inattendue</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>La sortie de la détection de texte est plus petite que son entrée</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Échec de la détection de texte&#xa0;: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>La reconnaissance de texte n&apos;a rien produit</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>La sortie de la reconnaissance de texte a une forme inattendue</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>La sortie de la reconnaissance de texte est vide</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Échec de la reconnaissance de texte&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Effilée</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Main levée</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Lignes auto&#xa0;: surligner un texte marque des lignes entières (nécessite la reconnaissance de texte)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Lignes auto</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Cliquez ou faites glisser pour effacer les annotations touchées</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Intensité du flou</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Taille des blocs de mosaïque</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Retirer seulement le sujet, garder le fond du cadre</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Remplir tout le cadre</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Foncé</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Taille du texte</translation>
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
        <translation>Numéro&#xa0;: les numéros suivants se décalent quand vous le modifiez (sans numéro sélectionné, c&apos;est le prochain placé)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Utilisez la molette sur l&apos;image pour changer le grossissement</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Plus de couleurs</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Couleur actuelle</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Plus de couleurs / Mes couleurs</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Texte du filigrane&#xa0;; cliquez sur l&apos;horloge pour insérer l&apos;heure</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Insérer l&apos;heure</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Disposition du filigrane</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Texte du filigrane</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>Ce rapport rendrait le canevas plus grand que la taille exportable (65 535 pixels au plus par côté)&#xa0;; il n&apos;a pas été appliqué.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Sans arrière-plan</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Uni</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Un arrière-plan dégradé généré</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Utiliser une photo comme arrière-plan</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Utiliser l&apos;image elle-même, floutée, comme arrière-plan</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Tout réinitialiser</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Aucun arrière-plan. La marge, les coins et l&apos;ombre ci-dessous restent réglables.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Couleur</translation>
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
        <translation>Couleurs de l&apos;image</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Palette aléatoire</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Graine  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Importer une photo</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Photo choisie · cliquez pour changer</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Intensité du flou</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Léger</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Fort</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Marge intérieure</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Choisir une photo d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Choisir une image à flouter</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Sans arrière-plan</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Plus de réglages</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Elle-même</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Utiliser cette image elle-même (floutée) comme arrière-plan</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Fond d&apos;écran</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Utiliser le fond d&apos;écran actuel du bureau comme arrière-plan</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>Ma photo</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Cliquez pour changer de photo</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Choisissez une de vos photos comme arrière-plan</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>L</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Définir un mot de passe</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>Pas encore disponible dans cette version</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Cette version n&apos;inclut pas la reconnaissance de texte</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 sont rangés ici&#xa0;: cliquez sur la flèche pour les afficher, ou configurez vous-même la barre</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Sélectionnez d&apos;abord la zone à assembler</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>La sélection est trop petite&#xa0;: une capture défilante a besoin d&apos;une zone plus grande</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Rien n&apos;a été assemblé&#xa0;: faites défiler la page et réessayez</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Faites d&apos;abord glisser pour sélectionner la zone à reconnaître</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Reconnaissance...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Échec de la reconnaissance de texte. Veuillez réessayer</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>Aucun texte reconnu. Veuillez réessayer</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texte sélectionné copié</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Tout le texte a été copié</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift mode · C copie</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Texte trop long&#xa0;: seuls les %1 premiers caractères sont conservés</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + glisser</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Molette</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Glisser</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + molette</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Changer l&apos;épaisseur</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Garder un carré</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Garder un cercle</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Ligne droite du départ jusqu&apos;au curseur</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Mettre en évidence toute la zone</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Cliquer / glisser</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Effacer les annotations touchées</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Cliquez</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Ajouter un numéro</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Saisir le texte du numéro sélectionné</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Changer la taille du texte</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Encadrer la zone à masquer</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Changer l&apos;intensité de la mosaïque / du flou</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Encadrer</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Recouvrir le contenu avec le fond environnant</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Encadrer la zone à mettre en évidence, le reste est assombri</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Carré / cercle</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Saisir du texte</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>Le filigrane apparaît dès la saisie dans la barre des propriétés</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Cliquer sur un bloc horaire</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Insérer l&apos;heure actuelle (Retour arrière supprime tout le bloc)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Changer l&apos;opacité</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Changer la taille</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Encadrer la zone à agrandir</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Changer le grossissement</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Ajouter du texte</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Annuler la capture</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Copie rapide</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Sélectionner tout l&apos;écran</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copier la sélection</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Enregistrer la capture</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Capture précédente de l&apos;historique</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Capture suivante de l&apos;historique</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Enregistrement rapide</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Le curseur, les clics et les touches sont incrustés dans la vidéo&#xa0;; vous pourrez la sauvegarder à la fin</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Filmer en GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>Comme ci-dessus, converti en GIF animé à la fin</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Filmer et modifier</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Le curseur et les touches restent séparés&#xa0;; ajoutez des effets dans l&apos;éditeur ensuite</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Ajuster la zone filmée</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Annuler l&apos;enregistrement</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Glisser sur le texte</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Sélectionner comme du texte (sur plusieurs lignes)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Cliquer sur le texte</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Sélectionner toute la ligne (Ctrl / Shift pour en ajouter)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Copier le texte sélectionné (aucune sélection = tout)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Fermer la reconnaissance de texte</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Faites défiler la page pour commencer l’assemblage</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Opacité</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Valeur hexadécimale de la couleur (par exemple F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Nuancier</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Rétablir les 10 couleurs prédéfinies (annule les couleurs ajoutées, supprimées ou réordonnées)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>Le nuancier est vide&#xa0;: cliquez sur + pour ajouter la couleur actuelle, ou sur «&#xa0;Réinitialiser&#xa0;» pour rétablir les couleurs prédéfinies. Faites glisser une couleur pour la déplacer</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Ajouter la couleur actuelle au nuancier</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Gauche&#xa0;: couleur d&apos;origine   Droite&#xa0;: nouvelle couleur</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>La zone de rognage n&apos;est pas valide</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Image rognée</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Cette version n&apos;inclut pas la reconnaissance de texte</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Éditeur d&apos;images</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Choisissez une image pour commencer&#xa0;: ajoutez un arrière-plan, rognez, assemblez et annotez, tout au même endroit.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Ouvrir depuis le presse-papiers</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Captures récentes</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>Aucune capture dans l&apos;historique pour l&apos;instant. Faites une capture d&apos;écran et elle apparaîtra ici.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Tout afficher (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (image manquante)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Choisir une image à modifier</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Le presse-papiers ne contient aucune image</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Supprimer cette entrée</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Supprimer</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Supprimer de l&apos;historique</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Supprimer cette capture&#xa0;? Cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Rogner</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Éditeur d&apos;images</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Afficher la barre latérale</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Mettre en ligne</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Masquer la barre latérale</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Rester dans Assembler</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Fusionner d&apos;abord en une image</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Le rognage et la rotation exigent de fusionner d&apos;abord les images assemblées en une seule&#xa0;; les espaces entre elles deviennent transparents. Après la fusion, chaque image ne peut plus être déplacée ni redimensionnée séparément.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>Les annotations sont endommagées&#xa0;; seule l&apos;image a été ouverte</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Importer des images</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>Aucune image à exporter</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>L&apos;image est trop grande pour être exportée&#xa0;: réduisez les images assemblées ou rognez, puis réessayez</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>Le rendu de l&apos;image a échoué&#xa0;; rien n&apos;a été exporté</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annoter</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Choisissez un outil pour régler son style ici.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Rotation et symétrie</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Rotation de 90° à gauche</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Faire pivoter l&apos;image</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>La rotation fusionne d&apos;abord l&apos;arrière-plan et les annotations dans l&apos;image&#xa0;; ils ne pourront plus être modifiés ensuite. Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Image miroir</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>Le retournement fusionne d&apos;abord l&apos;arrière-plan et les annotations dans l&apos;image&#xa0;; ils ne pourront plus être modifiés ensuite. Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Choisir une capture</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>Images insérées&#xa0;: %1</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Aimantation automatique</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Déposez des images ici ou utilisez les boutons ci-dessus&#xa0;; faites glisser une image pour la déplacer, ses coins pour la redimensionner, cliquez sur × en haut à droite pour la retirer.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Vous pouvez revenir ici à tout moment pour déplacer et redimensionner les images&#xa0;; les annotations ne les suivent pas. Avant de rogner ou de faire pivoter, cliquez sur «&#xa0;Fusionner&#xa0;» pour obtenir une seule image&#xa0;; les espaces deviennent transparents.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Pipette&#xa0;: cliquez ici, puis n&apos;importe où sur l&apos;écran pour prélever sa couleur (Esc pour annuler)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Envoyer un avis</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Dites-nous ce qui ne va pas ou ce que vous souhaitez. Si vous laissez votre adresse e-mail, nous vous répondrons directement.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Un problème</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Autre question</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>Que s’est-il passé ? À quoi vous attendiez-vous ? Plus les étapes pour reproduire sont précises, mieux c’est.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>E-mail de contact (facultatif, pour vous répondre)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Ajouter des captures…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Coller l’image du presse-papiers</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Choisir des captures</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Joindre les informations d’environnement</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Joindre le journal récent (500 Ko au plus)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Vous pouvez ajouter %1 captures au plus.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>Impossible de lire cette image : %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>Le presse-papiers ne contient aucune image.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Écrivez quelques mots de plus pour que nous sachions ce qui s’est passé.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>L’adresse e-mail n’est pas valide (vous pouvez la laisser vide).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>Le service d’avis est momentanément indisponible.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Erreur réseau. Votre texte est toujours là ; vous pouvez réessayer.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Vous avez envoyé beaucoup d’avis récemment. Réessayez plus tard (votre texte est toujours là).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Échec de l’envoi (%1). Votre texte est toujours là ; réessayez ou écrivez à %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Bien reçu, merci ! Numéro d’avis %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
%1 pièce(s) jointe(s) n’ont pas été envoyées ; votre texte est bien arrivé en entier.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Liens partagés · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Masquer les liens plus anciens</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Afficher %1 de plus</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Bloqué</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>En vérification</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Supprimé du cloud</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Révoqué</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expiré</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Cliquez pour copier le lien</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Sans expiration</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>expiré %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expire %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Signalé</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Renommer le fichier en ligne…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Copié ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Renommer le fichier en ligne</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Réglages du lien…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Révoquer le lien…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Révoquer le lien</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Révoquer ce lien&#xa0;? Les visiteurs ne pourront plus l&apos;ouvrir&#xa0;; le fichier reste dans le cloud.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Révoquer</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Supprimer du cloud…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Supprimer du cloud</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Supprimer ce fichier du cloud&#xa0;? Le lien cesse aussitôt de fonctionner&#xa0;; l&apos;entrée de l&apos;historique sur cet ordinateur est conservée.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Retirer l&apos;entrée</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>Historique des captures</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Afficher la barre latérale</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Taille des vignettes</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Plus récentes d&apos;abord</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Rechercher&#xa0;: texte, #étiquette, app:nom</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Plus anciennes d&apos;abord</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>Espace utilisé&#xa0;: %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>moins de 1 Mo</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Texte indexé %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Aucun historique pour l&apos;instant. Les captures, enregistrements et guides apparaîtront ici dès que vous en ferez.
Vous pouvez aussi déposer des images ici pour les importer.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Aucun résultat.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>Éléments&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>Éléments&#xa0;: %1 / %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Supprimer de l&apos;historique</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Écriture impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Masquer la barre latérale</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Mis en ligne</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Non mis en ligne</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Renommer l&apos;étiquette…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Renommer l&apos;étiquette</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Renommer l&apos;étiquette «&#xa0;%1&#xa0;» en (un nom d&apos;étiquette existant fusionne les deux)&#xa0;:</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Supprimer l&apos;étiquette</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Retirer l&apos;étiquette «&#xa0;%1&#xa0;» de tous les éléments&#xa0;?

Les éléments eux-mêmes ne sont pas supprimés.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · éléments&#xa0;: %2</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Étiqueter</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Ajouter une étiquette</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Étiquette pour les %1 éléments sélectionnés&#xa0;:</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>Sélectionnés&#xa0;: %1</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Retour à la grille (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Télécharger (Enregistrer sous…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Précédent (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Suivant (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Panneau d&apos;informations</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Glisser</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Faites glisser vers une autre application ou le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Partager…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copier l&apos;image</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Mettre en ligne et copier le lien</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Ajouter une note (incluse dans la recherche)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Ajouter une étiquette</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Texte de l&apos;image</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copier le texte</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Aucun texte reconnu</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Échec de la reconnaissance</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Ouvrir dans l&apos;éditeur vidéo</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Ouvrir dans l&apos;éditeur de guides</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Les guides et projets d&apos;enregistrement sont supprimés avec elles, sans retour possible&#xa0;; les fichiers vidéo / GIF que vous avez enregistrés vous-même sont conservés.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Seules les entrées de l&apos;historique et les vignettes sont supprimées&#xa0;; les fichiers vidéo / GIF sont conservés.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">Les images d&apos;origine et les vignettes sont supprimées avec elles, sans retour possible.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Supprimer cette entrée de l&apos;historique&#xa0;?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Supprimer les %1 entrées sélectionnées de l&apos;historique&#xa0;?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Mettre en ligne et copier le lien (une image inchangée copie son lien existant)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Étapes</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 étapes</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Reconnaissance…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Image manquante</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1 : image trop grande (%2 × %3 pixels)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1 : image incomplète, le fichier est peut-être tronqué</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Images non importées</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n entrée placée dans la corbeille</numerusform>
            <numerusform>%n entrées placées dans la corbeille</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Appuyez sur le nouveau raccourci…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Non défini</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>ce n&apos;est pas un fichier image</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>l&apos;image est trop grande pour être modifiée</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>impossible de lire l&apos;image&#xa0;; le fichier est peut-être endommagé</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>%1 fichier(s) ignoré(s)&#xa0;: ce ne sont pas des images modifiables</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>Le fichier vidéo est manquant</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>Impossible de lire cette vidéo</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>Le fichier GIF est manquant</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>Impossible de lire ce GIF</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>Le guide est manquant ou endommagé</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>Ce guide ne contient encore aucune étape visible</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Reconnaissance de texte</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Fermer la reconnaissance de texte (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Lignes&#xa0;: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Copier les lignes sélectionnées (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Tout copier</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Ouvrir dans les outils d&apos;annotation…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copier l&apos;image</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Mettre en ligne</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Extraire le texte</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Copier le texte sélectionné</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Quitter la sélection de texte</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Coins arrondis</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Clic traversant</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Reconnaissance du texte…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Échec de la reconnaissance de texte</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Aucun texte reconnu</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Glissez pour sélectionner du texte · %1 pour copier · Esc pour quitter</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Texte sélectionné copié</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Tout le texte a été copié</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Son du système</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effet de clic</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Touches affichées</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Filmer et modifier</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Filmer en GIF</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Vidéo rapide</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Pas de caméra</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Aucune caméra trouvée</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Terminer et conserver l&apos;enregistrement&#xa0;?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Abandonner la vidéo et recommencer&#xa0;?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Supprimer la vidéo&#xa0;? C&apos;est définitif.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Lancer l&apos;enregistrement</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Couper le microphone</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>Cet enregistrement n’a pas de microphone</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Activer le microphone</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Son du système</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Reprendre</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Aide et FAQ</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Conditions d&apos;utilisation</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Impossible d&apos;ouvrir la page</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>E-mail d&apos;assistance</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Envoyer un commentaire…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Commentaires et problèmes</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Décrivez un problème ou une idée, captures bienvenues&#xa0;; laissez votre e-mail et nous vous répondrons</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Version actuelle v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Afficher la loupe de pixels</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Afficher le panneau de couleur</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift change le format, C copie.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Format de couleur</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Détecter les fenêtres automatiquement</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Survolez pour encadrer une fenêtre, cliquez pour la choisir.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Détecter les boutons / champs dans les fenêtres</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Nécessite l&apos;accessibilité du bureau (AT-SPI) activée.</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Inclure le pointeur de la souris dans les captures</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Afficher les astuces</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Afficher les libellés dans la barre d&apos;outils</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Conserver un historique des captures</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Appuyez sur , et . pendant la capture pour revenir en arrière.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Enregistrer l&apos;adresse de la page web capturée</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Nécessite l&apos;accessibilité (AT-SPI)&#xa0;; fonctionne avec Chromium et Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Indexer le texte de l&apos;historique des captures</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Reconnaît le texte des anciennes captures pour pouvoir le rechercher.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 jours</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 jours</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 an</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Toujours</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Conserver l&apos;historique pendant</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Les favoris et les captures étiquetées ne sont jamais supprimés.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Sans limite</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Taille maximale de l&apos;historique</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Détection intelligente</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Loupe et pipette</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Captures et historique</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Enregistrement de l&apos;écran</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Nécessaire pour les captures et les enregistrements&#xa0;; redémarrez après l&apos;autorisation.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>nécessite une session X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibilité</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Reconnaît les boutons dans les fenêtres (facultatif).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>nécessite le service d&apos;accessibilité du bureau (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Surveillance des saisies</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Enregistre la souris et les touches pendant l&apos;enregistrement (facultatif).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Enregistre le microphone (facultatif).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>nécessite un périphérique d&apos;enregistrement audio fonctionnel</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Caméra en incrustation (facultatif).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>nécessite l&apos;accès en lecture et écriture à /dev/video* (groupe video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Tout activer</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Autorisations système</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Accordée</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Non accordée</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Non accordée&#xa0;: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Toutes accordées</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Titre de la fenêtre</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>Nom de l&apos;application</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Caractères aléatoires</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Compteur</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Non défini&#xa0;: demander l&apos;emplacement à chaque enregistrement</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Emplacement d&apos;enregistrement</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Choisir un dossier d&apos;enregistrement</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Enregistrer directement dans le dossier ci-dessus</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Nécessite un dossier&#xa0;; désactivé, l&apos;emplacement est demandé à chaque fois.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Insérer une variable</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Format du nom de fichier</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Ajoutez des éléments avec «&#xa0;Insérer une variable&#xa0;».</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Utiliser l&apos;heure UTC dans les noms de fichiers</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Ajouter @2x aux noms des captures HiDPI (2×)</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Format d&apos;image</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Réduire les captures HiDPI (2×) à 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Ajouter une bordure de 1 px aux captures</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Image seule</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Image + fichier</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Fichier seul</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>Contenu copié dans le presse-papiers</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>Avec un fichier, la copie se colle dans les messageries et le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Noms de fichiers</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Saisissez un chemin complet (commençant par / ou ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Ce dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>Impossible d&apos;écrire dans ce dossier.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Fenêtre d&apos;exemple</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Application d&apos;exemple</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Sélectionner une zone et l&apos;annoter.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Capture défilante</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Sélectionner une zone, puis faire défiler et assembler automatiquement.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Démarrer / arrêter un enregistrement de l&apos;écran.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Enregistrer un guide</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Démarrer / terminer l&apos;enregistrement d&apos;un guide pas à pas.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Épingler le presse-papiers</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Épingler l&apos;image du presse-papiers.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Historique des captures</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Ouvrir l&apos;historique des captures.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Éditeur d&apos;images</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Ouvrir l&apos;éditeur d&apos;images.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Reconnaissance de texte</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Sélectionner une zone et reconnaître son texte.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Arrêter l&apos;enregistrement (facultatif)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Facultatif&#xa0;: appuyer de nouveau sur la touche d&apos;enregistrement l&apos;arrête généralement.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>S&apos;exécute dans la zone de notification après la connexion.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Selon le système</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Défiler vers le haut = agrandir</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Défiler vers le bas = agrandir</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Sens du zoom à la molette</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Le zoom, l&apos;épaisseur et la taille du texte suivent ce sens</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Autorisations</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Apparence et langue</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Modification impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Opacité initiale des images épinglées</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + molette la règle à tout moment.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Clic traversant pour les nouvelles images épinglées</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Désactivable depuis l&apos;icône de la zone de notification.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Enregistrer le son du système</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Valeur par défaut du panneau d&apos;enregistrement.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effet de clic</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Affiche une onde à l&apos;endroit du clic.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Touches affichées</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Affiche les touches sur lesquelles vous appuyez.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Activez le microphone et la caméra dans le panneau d&apos;enregistrement quand vous en avez besoin&#xa0;; l&apos;accès est demandé à la première utilisation.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Ouvrir l&apos;éditeur à la fin de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Marquer les clics d&apos;un cercle rouge</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Chaque étape reçoit automatiquement un repère, modifiable dans l&apos;éditeur.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Touche de déclenchement</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Appuyer sur cette touche enregistre aussi une étape&#xa0;; videz le champ pour n&apos;enregistrer que les clics.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Guides</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Sélectionner tout l&apos;écran</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Copier la sélection</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Enregistrer la capture</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Précédente dans l&apos;historique</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Suivante dans l&apos;historique</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>Sur l&apos;écran de capture, Ctrl et Super sont équivalents.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Rétablir les raccourcis par défaut</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Raccourcis globaux</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Raccourcis de l&apos;écran de capture</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>En conflit avec «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Connectez-vous à votre compte Kivrel</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Connectez-vous pour partager captures et enregistrements via le cloud.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Se connecter</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Paramètres de Kivrel</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Aucune caméra trouvée</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Connectez-vous pour utiliser le cloud et partager captures et enregistrements.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Se connecter dans le navigateur</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Récupérer à nouveau l’état du compte et du cloud</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Page du compte</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Gérer votre profil et votre abonnement cloud sur le web</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>Aucun trousseau système disponible : cette connexion ne dure que le temps de cette exécution ; il faudra vous reconnecter au prochain lancement.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 jour</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 jours</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Durée des liens de partage</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Durée de validité des nouveaux liens de partage.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Terminez la connexion dans le navigateur. Code : %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Connectez-vous pour utiliser le cloud</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Actualisation…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Actualisé</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Supprimer le compte</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Réglages du lien</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Validité</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Actuelle : %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Idem</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Conserver la validité actuelle</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 jour</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Expire dans 1 jour</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 jours</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Expire dans 7 jours</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 jours</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Expire dans 30 jours</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 jours</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Expire dans 90 jours</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>N’expire jamais</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Choisir une date d’expiration</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Mot de passe d’accès</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Actuel : défini</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Actuel : aucun</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Nouveau mot de passe pour le changer</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Définir un mot de passe d’accès</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Afficher / masquer le mot de passe</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Laissez vide pour garder le mot de passe ; saisissez-en un nouveau pour le changer</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Facultatif · 4 à 64 caractères ; les visiteurs doivent le saisir pour voir</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Supprimer le mot de passe (lien ouvert à tous)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Désactiver le lien maintenant</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Les visiteurs ne peuvent plus l’ouvrir ; le fichier reste dans le cloud</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>expire %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Expiré le %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Le mot de passe doit compter de 4 à 64 caractères.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Désactiver ce lien de partage maintenant ? Les liens déjà envoyés ne s’ouvriront plus.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Masquer la liste des étapes</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Étapes</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Annuler la modification d’étape</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Rétablir la modification d’étape</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Ajouter une étape</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Afficher la liste des étapes</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Titre du document</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Annuler l’annotation</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Rétablir l’annotation</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Ceci est une étape de texte : saisissez simplement le titre et la description ci-dessous.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annoter</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Rogner</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Réinitialiser le repère de clic</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Appliquer le flou à toutes les étapes</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Encadrez d’abord avec « Mosaïque » ce qui doit être masqué dans l’étape actuelle, puis cliquez ici : le même endroit sera flouté dans toutes les autres étapes.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Titre et description</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Replier le titre et la description</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Titre de l’étape, p. ex. Cliquer sur le bouton « Enregistrer »</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Ajouter une description (facultatif) : pourquoi cette étape, à quoi faire attention…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Déplier le titre et la description</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Titre du bloc (vide : « Astuce / Avertissement / Remarque »)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Contenu du bloc : précisions (facultatif)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Guide – %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>Le fichier de capture de cette étape est introuvable.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Aucune étape pour l’instant. Cliquez sur « + » à gauche pour en ajouter une.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>Le guide n’a pas été enregistré : %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 étapes</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>La première étape ne peut pas être une sous-étape</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Guide non enregistré</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>Impossible d’écrire doc.json : %1
Fermer à nouveau abandonne les modifications non enregistrées.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Saisissez le contenu ci-dessous</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Saisissez le titre et la description ci-dessous</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Masquée · ignorée à l’export</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Étape de texte</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Astuce</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Coller l’image du presse-papiers</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Choisir un fichier image…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Annuler la saisie</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Rétablir la saisie</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insérer un lien</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Adresse du lien (http / https uniquement)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Les liens doivent être des adresses http ou https</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Étape supprimée (Ctrl+Z / Annuler la rétablit)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Nouvelle étape</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Impossible d’enregistrer l’image : %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>Le presse-papiers ne contient pas d’image</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>Impossible de lire cette image</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Impossible d’enregistrer l’image recadrée : %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Couvrez d’abord avec « Mosaïque » ce qui doit être masqué à l’étape actuelle</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>Toutes les étapes sont déjà masquées à ces endroits</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>%1 zones masquées sur %2 étapes</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Couverture</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Première page des exports</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Couverture : première page des exports, à régler à droite</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Première page des exports ; sans numéro d’étape</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Ajouter une couverture aux exports</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Sous-titre</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>p. ex. Guide d’accueil des nouveaux employés</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Auteur / service</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Facultatif</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>p. ex. 2026-10-21 (vide : date de création)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Couleur d’accent</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Choisir un logo…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Choisir un logo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Ce fichier n’est pas une image : %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Aucun logo</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>Le logo n’a pas été enregistré : %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Couverture désactivée · absente des exports</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Document HTML…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Document PDF…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Document Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Présentation PowerPoint…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Paquet SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Aperçu…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>Aucune étape à prévisualiser (toutes sont masquées)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>Aucune étape à exporter (toutes sont masquées)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Exportation…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exporté : %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Étapes importées : %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Importer d’autres guides…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>%1 étapes</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Insérer un lien</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Effacer la mise en forme</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Importer des étapes d’autres guides</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (%2 étapes)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Il n’y a pas encore d’autres guides. Cliquez sur « Choisir un dossier… » pour en indiquer un.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>Impossible de lire ce guide</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(sans titre)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Encadré] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Texte] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>Ce dossier ne contient aucun guide (doc.json manquant)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Choisir le dossier d’un guide</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Afficher dans le document</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Masquer dans le document</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Passer en étape principale</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Passer en sous-étape</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Dupliquer l’étape</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Insérer une étape de texte en dessous</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Étape de texte simple</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Astuce</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Insérer un encadré en dessous</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Type de bloc</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Supprimer l’étape</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Aperçu - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Retour à l’édition</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Document PDF…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Document Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Présentation PowerPoint…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Document HTML…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Paquet SCORM 1.2…</translation>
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
        <translation>%1 clics ignorés (glissements / hors de l&apos;application choisie / pendant la pause)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Abandonner les %1 étapes enregistrées&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Pause · %1 étapes</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>Étapes&#xa0;: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Faites glisser un outil&#xa0;: relâchez-le dans la barre d&apos;outils pour le déplacer&#xa0;; déposez-le dans «&#xa0;Outils disponibles&#xa0;» ci-dessous pour le ranger&#xa0;; ramenez-le pour l&apos;afficher. Un clic le bascule aussi. Les outils rangés se trouvent derrière la flèche au bout de la barre de capture.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Disposition de la barre d&apos;outils</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Outils disponibles (déposer ici pour ranger)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Surligneur</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Retouche</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Filmer</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Capture longue</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Mettre en ligne</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Configurer la barre d&apos;outils</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Afficher les outils masqués</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Ranger les outils</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Curseur</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Éditeur vidéo</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Masquer la barre latérale</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Afficher la barre latérale</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Suivre le format de la vidéo</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Exporter en vidéo MP4…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Exporter en GIF animé…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Exporter et créer un lien de partage…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Enregistrer comme projet .kivrel…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Scinder</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Supprimer la séquence</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Lecture / Pause</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Lecture en boucle</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Son du système</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Dézoomer la chronologie</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Zoomer la chronologie</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Impossible de lire la vidéo</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Impossible de créer un dossier temporaire</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Enregistrer le projet d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Enregistrement Kivrel (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>s&apos;applique à la piste actuelle</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Supprimer la limite (fusionner avec le bloc voisin)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Cette vidéo a des incrustations, un zoom, un arrière-plan ou des coupes à intégrer&#xa0;: «&#xa0;Haute&#xa0;» réencode au débit maximal et reste nette au zoom&#xa0;; sans ces effets, l&apos;original peut être gardé tel quel (sans perte, en quelques secondes)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Rien à intégrer&#xa0;: «&#xa0;Haute&#xa0;» garde l&apos;original tel quel, identique à l&apos;aperçu et au fichier source, sans perte et en quelques secondes</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Basse · Économe</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Moyenne · Conseillée</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Haute · Ultra HD</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Original conservé · %1 Mo · secondes</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Mbit/s · %2 Mo · env. %3 s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Activez ou coupez le son du système et le microphone pour chaque partie</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>Cet enregistrement n&apos;a pas de son. Activez «&#xa0;Son du système&#xa0;» ou «&#xa0;Microphone&#xa0;» dans le panneau pendant l&apos;enregistrement et la vidéo aura la piste correspondante.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Bloc %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Son dans ce bloc</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Cliquez sur «&#xa0;Scinder&#xa0;» sur la piste «&#xa0;%1&#xa0;» de la chronologie pour l&apos;activer ou le couper par partie.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Choisir une vidéo de caméra</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Vidéos (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Impossible de lire cette vidéo</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Incruster l&apos;image de la caméra sur la vidéo</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>Cet enregistrement n&apos;a pas d&apos;image de caméra. Activez «&#xa0;Caméra&#xa0;» dans le panneau lors d&apos;un enregistrement à modifier pour l&apos;enregistrer à part&#xa0;; ou choisissez maintenant une vidéo à incruster.</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Choisir une vidéo de caméra…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Afficher la caméra</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Afficher la caméra (général)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Pour placer la caméra différemment selon les moments, cliquez sur «&#xa0;Scinder&#xa0;» sur la piste «&#xa0;Caméra&#xa0;» de la chronologie et réglez chaque bloc.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Caméra dans ce bloc</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Appliquer à tous les blocs</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>Vous pouvez aussi faire glisser la caméra dans l&apos;aperçu.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Plus de réglages</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>Le pointeur enregistré et ses effets de clic</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>Cette vidéo n&apos;a pas de souris enregistrée (seul «&#xa0;Filmer et modifier&#xa0;» enregistre le pointeur, les clics et les touches).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Afficher le curseur</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Effet de clic</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Afficher la trace</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Masquer à l&apos;arrêt</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Comportement</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Rebond au clic</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Flou de mouvement</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Flou des bords</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Durée du rebond</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Couleur du clic</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Onde au clic</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Afficher les raccourcis pressés dans la vidéo</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>Cette vidéo n&apos;a pas de touches enregistrées&#xa0;; ces réglages sont sans effet. Les touches déjà visibles ont été incrustées par «&#xa0;Enregistrement rapide&#xa0;» et ne peuvent plus être modifiées&#xa0;; pour les régler ici, enregistrez avec «&#xa0;Filmer et modifier&#xa0;» (autorisation «&#xa0;Surveillance des saisies&#xa0;» requise, avec «&#xa0;Touches affichées&#xa0;» activé).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Afficher les touches</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>En bas au centre</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>Vous pouvez aussi faire glisser les touches dans l&apos;aperçu.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Plein</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Position libre</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Zoome là où vous cliquez et suit le pointeur</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>Cette vidéo n&apos;a pas de souris enregistrée et ne peut pas être analysée. Faites glisser sur la piste «&#xa0;Zoom&#xa0;» de la chronologie pour ajouter des segments à la main.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Zoom intelligent</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Léger</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>Environ 1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>Environ 1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Fort</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>Environ 2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Analyser à nouveau</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Ajouter un segment</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Segment de zoom sélectionné</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 s)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Grossissement</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Faites glisser le cadre bleu en pointillés dans l&apos;aperçu pour déplacer la zone agrandie.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>%1 segments. Cliquez sur un bloc violet de la chronologie pour le régler séparément.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Durée de mise au point</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Effacer tous les segments de zoom</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Chargez d&apos;abord une vidéo</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>La tête de lecture est sur une partie supprimée (il n&apos;y a plus d&apos;images ici). Placez-la dans la séquence à scinder</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Cette séquence est trop courte pour être scindée</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>La tête de lecture est trop près du bord de la séquence&#xa0;: laissez plus de %1 ms de chaque côté pour scinder</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Impossible d&apos;exporter sur l&apos;enregistrement en cours de modification&#xa0;: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Exporter en GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Exporter la vidéo</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animé (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Vidéo MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Échec de l&apos;exportation</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Exportation… (Esc pour annuler)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Masqué</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>Cet enregistrement n&apos;a pas cette piste</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>La tête de lecture est sur une partie supprimée (il n&apos;y a plus d&apos;images ici). Placez-la là où vous voulez scinder</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>La tête de lecture est trop près d&apos;une limite&#xa0;: laissez plus de %1 ms de chaque côté pour scinder</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>Les modifications de ce projet sont illisibles</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Taille de sortie</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · enregistrement à %3 %</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>Impossible d’écrire la photo d’arrière-plan dans le projet</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>La photo d’arrière-plan du projet est illisible ; l’arrière-plan par défaut est utilisé</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Photo d’arrière-plan « %1 » introuvable ; l’arrière-plan par défaut est utilisé</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>Faites glisser ici pour ajouter un segment de zoom, ou lancez l&apos;analyse automatique dans «&#xa0;Zoom&#xa0;» à gauche</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Capturez à tout moment</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Appuyez sur le raccourci et capturez n&apos;importe quelle zone</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Annotations riches</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Rectangle · Flèche · Crayon · Texte · Mosaïque · Numéro · Projecteur · Loupe · Filigrane</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Épingler sur le bureau</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Épinglez une capture à l&apos;écran pour comparer</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Retrouvez vos captures précédentes à tout moment</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Capture défilante</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Faites défiler&#xa0;: tout est assemblé en une seule longue image</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Enregistrement de l&apos;écran</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Requis pour captures et vidéos&#xa0;; actif après redémarrage</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>nécessite une session X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Accessibilité</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Détecte boutons et champs pendant la capture</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>nécessite le service d&apos;accessibilité du bureau (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Surveillance des saisies</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Affiche les clics et les touches dans les enregistrements</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Bienvenue dans Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Captures d&apos;écran ultra-rapides</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel vit dans la zone de notification&#xa0;: cliquez sur son icône pour capturer</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Activez ces autorisations pour que Kivrel fonctionne</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Microphone et caméra&#xa0;: demandés uniquement quand vous les activez dans le panneau d&apos;enregistrement.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Accordée</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Impossible d&apos;ouvrir la page</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Pas de zone de notification ici : le menu de Kivrel est dans la petite fenêtre nommée Kivrel. Une fois fermée, relancez kivrel pour la rouvrir.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Enregistrement / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Enregistrez n&apos;importe quelle zone de l&apos;écran et exportez en un clic</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Retouche d&apos;images</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Retouche · Fonds · Assemblage</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Montage vidéo</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Fond · Curseur · Caméra · Touches affichées · Zoom personnalisé</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Applique tour à tour system / zh / en, affiche le résultat des traductions de l&apos;application et de Qt, puis quitte (diagnostic).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Ouvrir la fenêtre des paramètres après le démarrage.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Ouvrir l&apos;historique des captures après le démarrage.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Faire une capture d&apos;écran juste après le démarrage.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Exécuter cette session dans la langue indiquée (system, zh, en, …) sans l&apos;enregistrer dans les paramètres.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel, outil de capture d&apos;écran, d&apos;annotation et d&apos;épinglage</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Un enregistrement .kivrel à ouvrir.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel a besoin d&apos;une session de bureau X11&#xa0;: DISPLAY n&apos;est pas défini.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel a besoin d&apos;une session de bureau X11&#xa0;: impossible de se connecter à l&apos;affichage %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Afficher aussi les messages de débogage (avec les durées) dans le terminal et le journal.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 démarré (journal : %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel est déjà en cours d’exécution : la demande lui a été transmise, ce processus se termine</translation>
    </message>
</context>
</TS>
