<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>サーバーに接続できません。ネットワークを確認してもう一度お試しください。</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>確認コードのメールを送信できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>確認コードが正しくないか、有効期限が切れています。もう一度取得してください。</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>確認コードの入力ミスが多すぎます。新しい確認コードを取得してください。</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>リクエストが多すぎます。%1 秒後にもう一度お試しください。</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>リクエストが多すぎます。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>ログインの有効期限が切れました。もう一度ログインしてください。</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>サーバーから認識できない応答が返されました。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>メールアドレスの形式が正しくありません。</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>ウェブページでこのログインを拒否しました。</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>ログインの待機がタイムアウトしました（確認コードの有効期間は 10 分です）。もう一度「ブラウザでログイン」をクリックしてください。</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>このバージョンはブラウザでのログインに対応していません。</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>操作に失敗しました（%1）。</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>別のファイルをアップロード中です。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>アップロードをキャンセルしました。</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>ファイルを読み込めないため、アップロードできません。</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>クラウドで共有するには、先にアカウントにログインしてください。</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>クラウドストレージを使うには購読が必要です。</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>クラウドストレージの購読期限が切れたため、読み取り専用になりました。アップロードはできません。</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>クラウドストレージの容量がいっぱいです。先にいくつかのファイルを削除してください。</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>ファイルが大きすぎます。1 ファイルあたりの上限を超えています。</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>この種類のファイルは共有できません。</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>このファイルから安全チェック用の画像を作成できません。別のファイルでお試しください。</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>このファイルは審査中のため、現在は削除できません。</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>有効期限は未来の日付で、10 年以内にしてください。</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>パスワードは 4～64 文字にしてください。</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>この画像は自動安全チェックに通らなかった（または通報された）ため、共有リンクを作成できません。誤判定の場合はこちらにご連絡ください： </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>ネットワーク接続に失敗しました</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>未ログインまたはログインの有効期限切れ</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>クラウドストレージ未購読</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>クラウドストレージの購読期限切れ</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>クラウドストレージの容量不足</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>対応していないファイル形式</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>自動安全チェック不合格（または通報済み）</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>安全チェック用の画像を作成できません</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>購読中</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>支払い失敗</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>期限切れ（読み取り専用）</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>未購読</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>次回更新：%1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>購読は有効です</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>容量 %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>ストアが支払いを再試行しています。「購読の管理」で支払い方法を確認してください。</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>%1 まで利用でき、その後は読み取り専用になります。</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>購読はキャンセルされました。</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>既存の内容のダウンロードと削除はできます。再購読するとアップロードと同期が再開します。</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>読み取り専用の保持期間が過ぎたため、クラウドの内容は削除されます。再購読すると再び利用できます。</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>クラウドを購読すると、スクリーンショットや録画をアップロードして共有リンクを作成し、設定を複数のデバイスで同期できます。</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>ソフトドット</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>流れるグラデーション</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>エステティック流体</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>グリッド配列</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>マカロン</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>星空パープル</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>ピーチ</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>シーソルト</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>落日</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>夕焼け</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>ミント</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>ラベンダー</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>オーロラ</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>コーラル</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>紫の夜</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>オーシャン</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>サンセット</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>フォレスト</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>サイバー</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>夜のとばり</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>朝霧</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>レトロ</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>キャンディ</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>ベーシック</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>円形</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>手</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>塗りつぶし矢印</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>線の矢印</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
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
        <translation>使用</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>メモリが不足しているため、スクロールキャプチャを停止しました。</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示します。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションを含むヘルプを表示します。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>バージョン情報を表示します。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Kivrel 快捷键注册失败</source>
        <translation>Kivrel のショートカットを登録できませんでした</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>X11 セッションが必要です</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Kivrel でスクリーンショットを撮るには X11（Xorg）セッションが必要です。</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>ログアウトし、ログイン画面で X11（Xorg）セッションを選んで再度ログインしてから、もう一度スクリーンショットを撮ってください。</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>了解</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>スクロールキャプチャ</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>画面録画</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>ガイドを記録</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>クリップボードをピン留め</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>スクリーンショット履歴</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>画像編集</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>文字認識</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>「%1」と競合しています</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>画面全体</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>範囲を選択…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>特定のアプリのみ記録：</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>操作ガイドはまだありません</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1（%2 ステップ）</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>録画を停止</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>ガイド記録を停止（%1 ステップ）</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>ガイドの記録範囲</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>すべてのピンを閉じる</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>ピンのクリック透過をオフ</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>スクリーンショット履歴…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>画像を編集…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>録画を開く…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>最近のガイド</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>アカウント…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>ユーザーガイド…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>フィードバックを送信…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>アップデートを確認…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Kivrel を終了</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>セルの幅</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>セルの高さ</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>角の丸み</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>輪郭</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>キャンバスの回転</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>セルの回転</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>ノイズ</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>波</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>カスタムカラー</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>元の色</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>クリックして画像を選択、またはここに画像をドラッグ</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>PNG / JPG / WebP / BMP / GIF に対応</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>画像がありません</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 ステップ</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>それ以前</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>過去 3 日間</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>過去 7 日間</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>ピン留め済み</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>保存済み</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>編集済み</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>共有済み</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>未完了</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>インポート済み</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>エクスポート済み</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピー済み</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>クリックしてタグ「%1」を削除</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>（名称未設定）</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>線の太さ（ホイールで調整）</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>実際のサイズ（100%）</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>ファイルを書き込めませんでした：%1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>保存する画像がありません</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>保存先フォルダが指定されていません</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>フォルダを作成できません：%1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>全 %1 ステップ</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>PDF ドキュメントを作成できませんでした</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>画像フォルダを作成できません：%1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>画像を書き込めません：%1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>ガイドを記録するにはデスクトップ全体のマウスクリックを検知する必要がありますが、現在のデスクトップセッション（Wayland）では許可されていません。ログイン画面で X11 セッション（「GNOME on Xorg」など）を選んでから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>操作ガイドのフォルダを作成できません</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>範囲 %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>画面全体</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>フレームの取得を開始できません（画面録画の権限が必要です）</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>マウスクリックを検知できません</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>ボタン</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>ドロップダウンメニュー</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>メニュー項目</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>ラジオボタン</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>入力欄</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>リスト項目</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>キーを押す</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>%1 を押す</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>%1 で %2 を押す</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>ダブルクリック</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>%1 でダブルクリック</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>右クリック</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>%1 で右クリック</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>クリック</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>%1 でクリック</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>「%1」を右クリック</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>「%1」%2を右クリック</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>「%1」をダブルクリック</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>「%1」%2をダブルクリック</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>「%1」をクリック</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>「%1」%2をクリック</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>%1 の使い方</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>操作ガイド %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>上中央</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>左中央</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>右中央</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>右下</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>画面録画の権限がありません</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>画面を読み取れません</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>無効なキーの組み合わせです</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>対応していないキーです</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>このショートカットは別のアプリで使用されています</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>登録に失敗しました（エラーコード %1）</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>X ディスプレイサーバーに接続できません</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>X ディスプレイサーバーが XInput2 に対応していないため、入力を監視できません</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>入力イベントを監視できません</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>「入力監視」の権限がありません</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>ディスプレイを取り込めませんでした</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>取り込めるディスプレイがありません</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>画面録画の権限がありません</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>画面の取り込みがタイムアウトしました</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>画面録画の権限がありません</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>不明なエラー</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>クリップボードにピン留めできる内容がありません</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>スクリーンショットに失敗しました</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>画面の取り込みが %1 秒以内に完了しなかったため、キャンセルしました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>編集する画像を選択</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>開けませんでした</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>画像を読み込めません：%1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>スクリーンショット履歴</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>画像ファイルが存在しないため、履歴からこの項目を削除しました</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>記録の更新</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>新しいスクリーンショット</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>スクリーンショットを履歴に保存できませんでした（%1）。ディスクの空き容量と、フォルダ %2 への書き込み権限を確認してください。</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>スクリーンショット履歴のインデックスファイルに破損した文字があったため、置換文字で読み込み、%n 件すべての記録を残しました。元のファイルは %1 として保存しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>スクリーンショット履歴のインデックスファイルが破損していたため %1 に移動し、バックアップから %n 件の記録を復元しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>スクリーンショット履歴のインデックスファイルが破損していたため %1 に移動しました。使用できるバックアップはありません。</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>さらに %n 枚のスクリーンショットが見つかり、履歴に戻しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>この履歴の画像ファイルがありません</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>スクリーンショットを保存</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>画像 (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>録画に失敗しました</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>録画の権限</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>カメラを使用できません</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>マイクへのアクセス権がありません</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>カメラへのアクセス権がありません</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>システム設定 › プライバシーとセキュリティ › マイク で Kivrel を許可してから、録画をやり直してください</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>システム設定 › プライバシーとセキュリティ › カメラ で Kivrel を許可してから、録画をやり直してください</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>権限がありません</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>後からシステム設定 › プライバシーとセキュリティ でオンにできます</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>ガイドを記録</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>現在のスクリーンショットまたは画面録画を先に終了してください。</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>操作ガイドを保存しました。トレイメニューの「最近のガイド」から開けます。</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>操作ガイドを保存できませんでした（%1）：%2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>エクスポートが完了しました</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>録画を開けません</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>録画を開く</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Kivrel 録画 / 動画 (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>ファイルが存在しません：%1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>録画は保存されていません</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>画面録画</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>ファイルではありません：%1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>操作ガイド</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>操作ガイドを開けませんでした：%1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>書き込みに失敗しました</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>ディスクがいっぱいです: %1 のあるディスクに空き容量がありません</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>ディスクがいっぱいです: %1 のあるディスクに少なくとも %2 の空き容量が必要です</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>システムトレイがないため、このウィンドウから Kivrel を使用します</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>画面録画を使用できません：録画コンポーネントを読み込めません</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>録画フォルダを作成できません：%1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>カメラで録画できません：%1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>入力監視が許可されていないため、この録画ではマウスとキーを記録しません。システム設定 › プライバシーとセキュリティ › 入力監視 で Kivrel を許可してから、録画をやり直してください。</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>録画が開始されませんでした：録画コンポーネントが応答しません</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>マイクへのアクセス権がありません：システム設定 › プライバシーとセキュリティ › マイク で Kivrel を許可してください</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>録画に失敗しました</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>録画したパートを結合できませんでした：%1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>GIF を保存</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>録画を保存</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF アニメーション (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 動画 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>書き込めませんでした：%1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>GIF を作成しています…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>GIF を作成できませんでした：%1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>%1 がいっぱいのため、録画は保存されませんでした（録画はそのまま残っています）。別の場所を選んでください。</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>中断された録画を %n 件復元しました（最後の中断：%1）。履歴から開けます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>タイル</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>上中央</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>年</source>
        <translation>年</translation>
    </message>
    <message>
        <source>月</source>
        <translation>月</translation>
    </message>
    <message>
        <source>日</source>
        <translation>日</translation>
    </message>
    <message>
        <source>时</source>
        <translation>時</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>時（12 時間）</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>上午/下午</source>
        <translation>午前/午後</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::OcrService</name>
    <message>
        <source>找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）</source>
        <translation>OCR モデルが見つかりません（scripts/fetch_ocr_models.sh を実行して models/ocr/ にダウンロードしてください）</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>OCR モデルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>OCR モデルの読み込みに失敗しました</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>OCR モデルファイルがありません：%1（scripts/fetch_ocr_models.sh を実行してください）</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>%1 を読み込めません</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>認識用の辞書が空です：%1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>OCR モデルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>文字認識エンジンの準備ができていません</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>画像が小さすぎます</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>画像を読み込めません</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>文字検出の出力がありません</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>文字検出の出力の形状が想定外です</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>文字検出の出力が入力より小さくなっています</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>文字検出に失敗しました：%1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>文字認識の出力がありません</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>文字認識の出力の形状が想定外です</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>文字認識の出力が空です</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>文字認識に失敗しました：%1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>くさび形</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>中抜き</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>両方向</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>フリーハンド</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>スマート行：文字をなぞると行全体をマークします（文字認識が必要）</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>スマート行</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>クリックまたはドラッグで、触れた注釈を消去</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>モザイク</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>ぼかし</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>ぼかしの強さ</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>モザイクのサイズ</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>被写体のみ削除し、枠内の背景は残す</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>枠全体を塗りつぶす</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>薄</translation>
    </message>
    <message>
        <source>中</source>
        <translation>中</translation>
    </message>
    <message>
        <source>深</source>
        <translation>濃</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>縁取り</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>四角形</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>楕円</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>太さ</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>文字サイズ</translation>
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
        <translation>番号：変更すると以降の番号も順に繰り下がります（番号を選択していないときは、次に置く番号）</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>画面上でホイールを回して拡大率を調整</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>システム標準</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>その他の色</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>現在の色</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>その他の色 / マイカラー</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>透かし文字（時計で時刻を挿入）</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>時刻を挿入</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>透かしの配置</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>透かしテキスト</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>この比率ではキャンバスが出力できるサイズ（1 辺最大 65,535 ピクセル）を超えるため、適用しませんでした。</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>无</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>背景を使用しない</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>生成したグラデーション背景</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>写真を背景に使用</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>ぼかし</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>この画像自体をぼかして背景に使用</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>背景なし。下の余白・角丸・影は引き続き調整できます。</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>色</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>配色</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>画像の主要色</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>ランダム配色</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>シード  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>ランダム</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>写真をアップロード</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>写真を選択済み · クリックで変更</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>ぼかしの強さ</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>弱</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>強</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>余白</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>影</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>背景の写真を選択</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>ぼかす画像を選択</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>背景なし</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>余白</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>その他の設定</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>自身</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>この画像自体（ぼかし後）を背景に使用</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>壁紙</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>現在のデスクトップの壁紙を背景に使用</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>マイ写真</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>クリックして写真を変更</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>自分の写真を背景に選択</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>高</source>
        <translation>高</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>パスワードを設定</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>この機能はまだ利用できません</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>このバージョンには文字認識コンポーネントが含まれていません</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 はここにしまってあります。矢印をクリックすると展開でき、バーの構成も変更できます</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>先につなぎ合わせる範囲を選択してください</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>選択範囲が小さすぎます。スクロールキャプチャには十分な大きさの範囲が必要です</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>つなぎ合わせる内容がありません。ページをスクロールしてからもう一度お試しください</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>先にドラッグして認識する範囲を選択してください</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>認識中...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>文字認識に失敗しました。もう一度お試しください</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>文字が認識されませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>選択した文字をコピーしました</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>すべての文字をコピーしました</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift 切替 · C コピー</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>文字が長すぎるため、最初の %1 文字のみ残します</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + ドラッグ</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>ホイール</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>ドラッグ</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + ホイール</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>太さを調整</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>正方形を保つ</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>正円を保つ</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>始点からカーソルまで直線を描く</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>範囲を囲んで全体をハイライト</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>クリック / ドラッグ</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>触れた注釈を消去</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>クリック</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>番号を追加</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>選択した番号に文字を入力</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>文字サイズを調整</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>隠す範囲を囲む</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>モザイク / ぼかしの強さを調整</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>囲む</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>周囲の背景で内容を覆い隠す</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>強調する範囲を囲み、周囲を暗くする</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>正方形 / 正円</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>文字を入力</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>属性バーで入力すると、すぐに透かしが表示されます</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>時刻ブロックをクリック</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>現在時刻を挿入（Backspace でブロックごと削除）</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>不透明度を調整</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>サイズを調整</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>拡大する範囲を囲む</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>拡大率を調整</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>文字を追加</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>スクリーンショットをキャンセル</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>クイックコピー</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>全画面を選択</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>選択範囲をコピー</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>スクリーンショットを保存</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>前の履歴スクリーンショット</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>次の履歴スクリーンショット</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>クイック録画</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>カーソル・クリック・キーを映像に焼き込み、録画後に保存ダイアログを表示</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF を録画</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>同上、録画後に GIF アニメーションに変換</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>録画して編集</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>カーソルとキーは焼き込まず、録画後に編集画面でエフェクトを追加</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>録画範囲を調整</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>録画を停止</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>録画をキャンセル</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>文字をドラッグ</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>テキストのように選択（複数行可）</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>文字をクリック</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>行全体を選択（Ctrl / Shift で複数選択）</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>選択した文字をコピー（未選択 = すべて）</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>文字認識を閉じる</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>ページをスクロールするとつなぎ合わせが始まります</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>不透明度</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>16 進数のカラー値（例：F93442）</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>パレット</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>デフォルトの 10 色に戻します（追加・削除・並べ替えをすべて元に戻します）</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>パレットが空です：＋ をクリックして現在の色を追加するか、「リセット」でデフォルトに戻してください。色をドラッグすると並べ替えられます</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>現在の色をパレットに追加</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>左：元の色&#x3000;右：現在の色</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>切り抜き範囲が無効です</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>切り抜きました</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>このバージョンには文字認識コンポーネントが含まれていません</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>画像編集</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>画像を選んで開始：背景の追加、切り抜き、つなぎ合わせ、注釈をまとめて行えます。</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>画像を選択</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>クリップボードから開く</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>最近のスクリーンショット</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>すべて表示</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>スクリーンショット履歴はまだありません。スクリーンショットを撮るとここに表示されます。</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>すべて表示（%1）</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1（画像がありません）</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>編集する画像を選択</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>%1 を開けません：%2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>クリップボードに画像がありません</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>この履歴を削除</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">削除</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">履歴から削除</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">このスクリーンショットを削除しますか？この操作は元に戻せません。</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>切り抜き</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>つなぎ合わせ</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>画像編集</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>サイドバーを表示</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>サイドバーを隠す</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>つなぎ合わせに戻る</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>先に 1 枚の画像に結合</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>切り抜きと回転を行うには、つなぎ合わせた画像を先に 1 枚の画像に結合する必要があります。画像間の隙間は透明になります。結合後は、各画像の位置やサイズを個別に調整できなくなります。</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>注釈データが破損しているため、画像のみを開きました</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>画像をインポート</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>出力できる画像がありません</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>画像が大きすぎて出力できません：つなぎ合わせた画像を縮小するか、切り抜いてからもう一度お試しください</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>画像をレンダリングできなかったため、出力されませんでした</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>オリジナル</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>注釈</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>ツールを選ぶと、ここでスタイルを調整できます。</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>回転と反転</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>左に 90° 回転</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>画像を回転</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>回転すると、背景と注釈が先に画像に合成され、その後は編集できなくなります。続行しますか？</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>ミラー反転</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>反転すると、背景と注釈が先に画像に合成され、その後は編集できなくなります。続行しますか？</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>スクリーンショットを選択</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>%1 枚挿入しました</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>自動スナップ</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>画像をここにドロップするか上のボタンで追加します。画像をドラッグして移動、四隅をドラッグして拡大縮小、右上の × で削除します。</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>いつでもここに戻って画像の位置とサイズを調整できます。注釈は一緒に動きません。切り抜きや回転の前に「結合」をクリックして 1 枚の画像にしてください。隙間は透明になります。</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>スポイト：ここをクリックしてから、画面上の任意の場所をクリックして色を取得します（Esc でキャンセル）</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>共有履歴 · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>以前の履歴を隠す</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>以前の %1 件を表示</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>ブロック済み</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>審査中</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>クラウドから削除済み</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>無効化済み</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>クリックしてリンクをコピー</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>無期限</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>%1 に期限切れ</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>%1 に期限切れ予定</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>パスワードあり</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>通報あり</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>クラウドのファイル名を変更…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>コピーしました ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>クラウドのファイル名を変更</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>リンクの設定…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>リンクを無効化…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>リンクを無効化</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>このリンクを無効にしますか？閲覧者は開けなくなりますが、クラウドのファイルは残ります。</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>無効化</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>クラウドから削除…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>クラウドから削除</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>このファイルをクラウドから削除しますか？リンクはすぐに無効になりますが、このコンピュータの履歴は残ります。</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>記録を削除</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>スクリーンショット履歴</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>サイドバーを表示</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>サムネイルのサイズ</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>新しい順</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>検索：テキスト、#タグ、app:アプリ</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>行</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>古い順</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>使用量 %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>1 MB 未満</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>テキストのインデックス %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>履歴はまだありません。スクリーンショット、録画、ガイドを作成するとここに表示されます。
画像をここにドラッグしてインポートすることもできます。</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>該当する項目はありません。</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>%1 件</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>%1 / %2 件</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">履歴から削除</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>書き込めませんでした：%1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>サイドバーを隠す</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>アップロード済み</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>未アップロード</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>過去 7 日間</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>過去 30 日間</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>タグ名を変更…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>タグ名を変更</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>タグ「%1」の新しい名前（既存のタグ名にすると統合されます）：</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>タグを削除</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>すべての項目からタグ「%1」を削除しますか？

項目自体は削除されません。</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · %2 件</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>タグを追加</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>タグを追加</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>選択した %1 件に追加するタグ：</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>%1 件を選択中</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>お気に入りから外す</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>グリッドに戻る（Esc）</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>ダウンロード（名前を付けて保存…）</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>前へ（←）</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>次へ（→）</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>情報パネル</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>ドラッグ</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>他のアプリやファイルマネージャーにドラッグ</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>共有…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>画像をコピー</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>クラウドにアップロードしてリンクをコピー</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>メモを追加（検索できます）</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>＋ タグを追加</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>基本情報</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>画像内の文字</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>文字をコピー</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>文字が認識されませんでした</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>認識に失敗しました</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>動画エディタで開く</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>ガイドエディタで開く</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">操作ガイドと録画プロジェクトも削除され、元に戻せません。自分で保存した動画 / GIF ファイルは削除されません。</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">履歴とサムネイルのみ削除します。動画 / GIF ファイル自体は削除されません。</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">元の画像とサムネイルも削除され、元に戻せません。</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">このスクリーンショット履歴を削除しますか？</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">選択した %1 件のスクリーンショット履歴を削除しますか？</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>クラウドにアップロードしてリンクをコピー（内容が変わっていなければ既存のリンクをコピー）</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 ステップ</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>%1 文字</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>認識中…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>画像がありません</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: 画像が大きすぎます（%2 × %3 ピクセル）</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: 画像が不完全です。ファイルが途中で切れている可能性があります</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>インポートされなかった画像</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>フォルダに表示</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n 件をゴミ箱に移動しました</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>新しいショートカットを押してください…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>未設定</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>ファイルが存在しません</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>画像ファイルではありません</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>画像が大きすぎて編集できません</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>画像を読み込めません。ファイルが破損している可能性があります</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>編集できる画像ではない %1 個のファイルをスキップしました</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>動画ファイルがありません</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>この動画を読み込めません</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>GIF ファイルがありません</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>この GIF を読み込めません</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>操作ガイドがないか、破損しています</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>（無題）</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>この操作ガイドには表示できるステップがまだありません</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>文字認識</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>文字認識を閉じる（Esc）</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>選択をコピー（%1 行）</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>すべてコピー</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>注釈ツールで開く…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>画像をコピー</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>クラウドにアップロード</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>文字を抽出</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>選択した文字をコピー</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>文字選択を終了</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>影</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>クリック透過</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>文字を認識しています…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>文字認識に失敗しました</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>文字が見つかりませんでした</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>ドラッグで文字を選択 · %1 でコピー · Esc で終了</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>選択した文字をコピーしました</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>すべての文字をコピーしました</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>システム音声</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>クリック効果</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>キー表示</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>録画して編集</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>GIF を録画</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>クイック録画</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>カメラなし</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>カメラが見つかりません</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>録画を終了して保存しますか？</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>現在の録画を破棄して、やり直しますか？</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>この録画を削除しますか？元に戻せません。</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>録画を開始</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>クイック</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>マイクをミュート</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>この録画にはマイクがありません</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>マイクをオン</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>システム音声</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>折りたたむ</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>再開</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>公式サイト</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>ヘルプとよくある質問</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>ページを開けません</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>%1 をコピーしました</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>サポートメール</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>フィードバックを送信…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>ご意見と問題</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>問題やご提案をお書きください。スクリーンショットの添付も歓迎です。メールアドレスをお残しいただければ返信します</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>ソフトウェアアップデート</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>現在のバージョン v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>自動的にアップデートを確認</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>ピクセル拡大鏡を表示</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>カラーパネルを表示</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift で形式を切り替え、C でコピー。</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>カラー形式</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>ウィンドウを自動検出</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>ポインタを合わせるとウィンドウを囲み、クリックで確定します。</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>ウィンドウ内のボタン / 入力欄を検出</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>デスクトップのアクセシビリティ（AT-SPI）をオンにする必要があります。</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>スクリーンショットにマウスポインタを含める</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>操作のヒントを表示</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>ツールバーにラベルを表示</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>スクリーンショット履歴を記録</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>撮影中に , と . で履歴をさかのぼれます。</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>撮影したウェブページの URL を記録</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>アクセシビリティ（AT-SPI）が必要です。Chromium と Firefox に対応。</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>スクリーンショット履歴の文字をインデックス化</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>過去のスクリーンショットの文字を認識して検索できるようにします。</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 日</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 日</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 年</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>無期限</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>履歴の保存期間</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>お気に入りとタグ付きの項目は削除されません。</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>無制限</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>履歴の容量上限</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>スマート検出</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>拡大鏡とスポイト</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>スクリーンショットと履歴</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>画面録画</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>スクリーンショットと録画に必要です。許可した後に再起動してください。</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>X11 セッションで実行する必要があります</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>ウィンドウ内のボタンを検出します（任意）。</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>デスクトップのアクセシビリティサービス（AT-SPI）が必要です</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>入力監視</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>録画中にマウスとキーを記録します（任意）。</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>マイクの音声を録音します（任意）。</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>使用可能な録音デバイスが必要です</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>ピクチャインピクチャのカメラ（任意）。</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>/dev/video* デバイスへの読み書き権限（video グループ）が必要です</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>すべて許可</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>システムの権限</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>未許可</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>未許可：%1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>すべて許可済み</translation>
    </message>
    <message>
        <source>年</source>
        <translation>年</translation>
    </message>
    <message>
        <source>月</source>
        <translation>月</translation>
    </message>
    <message>
        <source>日</source>
        <translation>日</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>时</source>
        <translation>時</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>午前 / 午後</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>ウィンドウタイトル</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>アプリ名</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>ランダム文字</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>連番</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>未指定：保存のたびに場所を確認</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>選択…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>保存先フォルダを選択</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>上記の場所に直接保存</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>フォルダの指定が必要です。オフにすると毎回場所を確認します。</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>変数を挿入</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>ファイル名の形式</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>「変数を挿入」で追加します。</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>ファイル名に UTC 時刻を使用</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>HiDPI (2×) スクリーンショットのファイル名に @2x を付ける</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>画像形式</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>HiDPI (2×) スクリーンショットを 1x に縮小</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>スクリーンショットに 1px の枠線を付ける</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>画像のみ</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>画像 + ファイル</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>ファイルのみ</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>クリップボードへのコピー形式</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>ファイル付きはチャットやファイルマネージャーへの貼り付けに便利です。</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>完全なパスを入力してください（/ または ~ で始まるもの）。</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>このフォルダは存在しません。</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>このフォルダに書き込めません。</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>サンプルウィンドウ</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>サンプルアプリ</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>範囲を選択して注釈を付けます。</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>スクロールキャプチャ</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>範囲を選択すると自動でスクロールしてつなぎ合わせます。</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>画面録画を開始 / 停止します。</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>ガイドを記録</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>操作ガイドの記録を開始 / 終了します。</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>クリップボードをピン留め</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>クリップボードの画像をピン留めします。</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>スクリーンショット履歴</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>スクリーンショット履歴を開きます。</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>画像編集</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>画像編集を開きます。</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>文字認識</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>範囲を選択して文字を認識します。</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>録画を停止（任意）</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>任意：通常は「録画」キーをもう一度押すと停止します。</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>ログイン後、トレイで動作します。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>システムに従う</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>上にスクロール = 拡大</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>下にスクロール = 拡大</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>ホイールのズーム方向</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>ズーム、線の太さ、文字サイズはすべてこの方向に従います</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>外観と言語</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>設定できませんでした：%1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>ピンの初期不透明度</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + ホイールでいつでも調整できます。</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>新しいピンをクリック透過にする</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>トレイアイコンから透過を解除できます。</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>システム音声を録音</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>録画パネルでのデフォルト値です。</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>クリック効果</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>クリックした位置に波紋を表示します。</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>キー表示</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>押したキーを表示します。</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>マイクとカメラは必要なときに録画パネルでオンにします。権限は初めて使うときに確認されます。</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>デフォルト設定</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>録画後に編集画面を開く</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>クリック位置を赤い円で示す</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>各ステップに自動でマーカーを付けます。編集画面で変更できます。</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>キーで記録</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>このキーを押したときもステップを記録します。空にするとクリックのみ記録します。</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>全画面を選択</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>選択範囲をコピー</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>スクリーンショットを保存</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>前の履歴</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>次の履歴</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>撮影画面では Ctrl と Super は同じように使えます。</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>ショートカットをデフォルトに戻す</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>グローバルショートカット</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>撮影画面のショートカット</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>「%1」と競合しています</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Kivrel アカウントにログイン</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">ログインすると、スクリーンショットや録画をクラウドで共有できます。</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">ログイン</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Kivrel 設定</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>未ログイン</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>カメラが見つかりません</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>サインインするとクラウドを使って、スクリーンショットや録画を共有できます。</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>ブラウザーでサインイン</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>アカウントとクラウドの状態を取得し直します</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>アカウントページ</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>ウェブでプロフィールとクラウドの購読を管理します</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>システムのキーリングが使えないため、このサインインは今回の実行中だけ有効です。次回の起動時にはもう一度サインインしてください。</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 日</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 日</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>共有リンクの有効期間</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>新しい共有リンクが無効になるまでの期間。</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>ブラウザーでサインインを完了してください。確認コード：%1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>サインインするとクラウドを使えます</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>更新中…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>更新しました</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>アカウントを削除</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>ステップ一覧を隠す</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>ステップ操作を元に戻す</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>ステップ操作をやり直す</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>ステップを追加</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>ステップ一覧を表示</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>ドキュメントのタイトル</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>注釈を元に戻す</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>注釈をやり直す</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>これはテキストステップです。下にタイトルと説明を入力してください。</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>注釈</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>切り抜き</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>クリックマーカーをリセット</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>モザイクを全ステップに適用</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>まず現在のステップで「モザイク」を使って隠したい部分を囲み、ここをクリックしてください。ほかのステップの同じ位置にもモザイクがかかります。</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>タイトルと説明</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>タイトルと説明を折りたたむ</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>ステップのタイトル（例：「保存」ボタンをクリック）</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>説明を追加（任意）：この操作の理由や注意点など……</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>タイトルと説明を展開</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>ブロックのタイトル（空欄なら「ヒント / 警告 / メモ」）</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>ブロックの内容：補足説明（任意）</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>操作ガイド</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>操作ガイド - %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>このステップのスクリーンショットファイルが見つかりません。</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>ステップはまだありません。左の「＋」で追加できます。</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>操作ガイドを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>%1 ステップ</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>最初のステップはサブステップにできません</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>操作ガイドを保存できませんでした</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>doc.json に書き込めません：%1
もう一度閉じると、保存されていない変更は破棄されます。</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>下に内容を入力してください</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>下にタイトルと説明を入力してください</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>非表示 · 書き出し時にスキップ</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>テキストステップ</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>クリップボードの画像を貼り付け</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>画像ファイルを選択…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>入力を元に戻す</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>入力をやり直す</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>リンクを挿入</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>リンク先（http / https のみ）</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>リンクは http または https のアドレスのみです</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>ステップを削除しました（Ctrl+Z / 元に戻すで復元）</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>新しいステップ</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>画像を保存できません：%1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>クリップボードに画像がありません</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>画像を選択</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>この画像を読み込めません</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>切り抜いた画像を保存できません：%1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>まず現在のステップで「モザイク」を使って隠したい部分を囲んでください</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>すべてのステップにこのモザイクがすでにあります</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>%1 か所のモザイクを %2 個のステップに適用しました</translation>
    </message>
    <message>
        <source>封面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字</source>
        <translation type="unfinished">テキスト</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>强调色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>徽标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除</source>
        <translation type="unfinished">削除</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation type="unfinished">エクスポートに失敗しました</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation type="unfinished">全 %1 ステップ</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>取り消し線</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>箇条書き</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>番号付きリスト</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>リンクを挿入</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>文字の色</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>書式をクリア</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished">すべて選択</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation type="unfinished">%1（%2 ステップ）</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>ドキュメントに表示</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>ドキュメントで非表示</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>トップレベルのステップにする</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>サブステップにする</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>ステップを複製</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>下にテキストステップを挿入</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>通常のテキストステップ</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>下にヒントブロックを挿入</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>ブロックの種類</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>ステップを削除</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished">プレビュー</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepRecordBar</name>
    <message>
        <source>已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）</source>
        <translation>%1 回のクリックを無視しました（ドラッグ / 選択したアプリ以外 / 一時停止中）</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>記録した %1 ステップを破棄しますか？元に戻せません。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>一時停止中 · %1 ステップ</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>%1 ステップを記録済み</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>ツールをドラッグ：ツールバー内で離すと位置を変更、下の「未使用のツール」にドラッグすると格納、ツールバーに戻すと表示されます。クリックでも切り替えられます。格納したツールは撮影ツールバーの末尾にある展開矢印の中に入ります。</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>ツールバーの構成</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>デフォルトに戻す</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>未使用のツール（ここにドラッグ = 格納）</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>図形</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>線</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>ペン</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>モザイク</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>スマート消去</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>スポットライト</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>透かし</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>拡大鏡</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>スクロール</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>ツールバーを構成</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>格納したツールを表示</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>ツールを格納</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>読み込み中…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>カーソル</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>動画編集</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>サイドバーを隠す</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>サイドバーを表示</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>オリジナル</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>動画の縦横比に合わせる</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>MP4 動画としてエクスポート…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>GIF アニメーションとしてエクスポート…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>エクスポートして共有リンクを作成…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>.kivrel プロジェクトとして保存…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>クリップを削除</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>再生 / 一時停止</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>ループ再生</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>システム音声</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>タイムラインを縮小</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>タイムラインを拡大</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>動画を読み込めません</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>一時フォルダを作成できません</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>録画プロジェクトを保存</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Kivrel 録画 (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>現在のトラックに適用</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>境界を削除（隣のブロックに結合）</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>焼き込みが必要な効果（オーバーレイ / ズーム / 背景 / カット）があります：「高」は最高ビットレートで再エンコードし、拡大縮小しても鮮明です。これらの効果をオフにすると元の映像をそのまま保存できます（無劣化 · 数秒）</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>焼き込む効果はありません：「高」を選ぶと元の映像をそのまま保存し、プレビュー / 元ファイルと完全に同じで、無劣化かつ数秒で完了します</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>低 · 省容量</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>中 · おすすめ</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>高 · 超高画質</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>元の映像 · %1MB · 数秒</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1Mbps · %2MB · 約 %3s</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>システム音声とマイクは区間ごとにオン / オフできます</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>この録画には音声がありません。録画時にパネルで「システム音声」または「マイク」をオンにすると、完成した動画に対応する音声トラックが入ります。</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>オンにする</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>区間 %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>この区間の音声</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>タイムラインの「%1」トラックで「分割」をクリックすると、区間ごとにオン / オフできます。</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>カメラ動画を選択</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>動画 (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>この動画を読み込めません</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>カメラ映像をピクチャインピクチャとして合成</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>この録画にはカメラ映像がありません。「録画して編集」でパネルの「カメラ」をオンにすると別に録画されます。今すぐ動画を選んでピクチャインピクチャとして合成することもできます。</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>カメラ動画を選択…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>カメラを表示</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>カメラを表示（全体スイッチ）</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>時間帯ごとにカメラの位置を変えるには、タイムラインの「カメラ」トラックで「分割」をクリックし、区間ごとに設定します。</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>この区間でカメラを表示</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>すべての区間に適用</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>四角形</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>円形</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>プレビュー上でカメラを直接ドラッグすることもできます。</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>その他の設定</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>影</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>録画時のマウスポインタとクリック効果</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>この動画にはマウスの記録がありません（カーソル、クリック、キーは「録画して編集」で録画した場合にのみ記録されます）。</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>カーソルを表示</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>クリック効果</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>軌跡を表示</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>静止時に隠す</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>元の色</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>スムーズ</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>クリック時の弾み</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>残像</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>エッジのぼかし</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>弾みの長さ</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>クリックの色</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>クリックの波紋</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>線の太さ</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>押したショートカットキーを画面に表示</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>この動画にはキーの記録がないため、ここでの設定は反映されません。画面内のキーは「クイック録画」で直接焼き込まれたもので、調整できません。ここで調整するには「録画して編集」で録画してください（「入力監視」の権限と「キー表示」のオンが必要です）。</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>キーを表示</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>プレビュー上でキーを直接ドラッグすることもできます。</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>縁取り</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>色</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>自由配置</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>クリック位置を自動で拡大し、カーソルを追従</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>この動画にはマウスの記録がないため、自動分析できません。タイムラインの「ズーム」トラックでドラッグして、ズーム区間を手動で追加できます。</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>スマートズーム</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>強さ</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>弱</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>約 1.25 倍</translation>
    </message>
    <message>
        <source>中</source>
        <translation>中</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>約 1.5 倍</translation>
    </message>
    <message>
        <source>强</source>
        <translation>強</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>約 2 倍</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>再分析</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>区間を追加</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>選択したズーム区間</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2（%3 秒）</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>プレビューで青い破線の枠をドラッグすると、拡大する位置を調整できます。</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>中央に配置</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>全 %1 区間。タイムラインの紫のブロックをクリックすると個別に調整できます。</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>フォーカス時間</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>すべてのズーム区間を削除</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>先に動画を読み込んでください</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>再生ヘッドが削除された区間上にあります（ここには素材がありません）。分割したい区間に移動してください</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>この区間は短すぎて分割できません</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>再生ヘッドが区間の端に近すぎます：分割するには両端に %1ms 以上必要です</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>エクスポート開始</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>動画の画質</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>編集中の録画ファイルにはエクスポートできません：%1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>GIF をエクスポート</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>動画をエクスポート</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF アニメーション (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 動画 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>エクスポートに失敗しました</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>エクスポート中…（Esc でキャンセル）</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>开</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>关</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>この録画にはこのトラックがありません</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>再生ヘッドが削除された区間上にあります（ここには素材がありません）。分割したい位置に移動してください</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>再生ヘッドが境界に近すぎます：分割するには両側に %1ms 以上必要です</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>このプロジェクトの編集内容を読み込めません</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>出力サイズ</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · 録画 %3%</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>背景写真をプロジェクトに書き込めませんでした</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>プロジェクトの背景写真を読み込めません。既定の背景を使用します</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>背景写真「%1」が見つかりません。既定の背景を使用します</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>ここをドラッグしてズーム区間を追加するか、左側の「ズーム」で自動分析します</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>いつでも撮影</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>ショートカットキーで画面の任意の範囲をキャプチャ</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>豊富な注釈</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>四角形 · 矢印 · ペン · テキスト · モザイク · 番号 · スポットライト · 拡大鏡 · 透かし</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>デスクトップにピン留め</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>スクリーンショットを画面に固定して見比べられます</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>以前のスクリーンショットにいつでも戻れます</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>スクロールキャプチャ</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>スクロールしながらキャプチャし、1 枚の縦長画像につなぎ合わせます</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>画面録画</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>スクリーンショットと録画に必要です。許可後に Kivrel を再起動すると有効になります</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>X11 セッションで実行する必要があります</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>撮影時にウィンドウ内のボタン / 入力欄を検出します</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>デスクトップのアクセシビリティサービス（AT-SPI）が必要です</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>入力監視</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>録画にクリックとキーの効果を表示します</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Kivrel へようこそ</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>高速デスクトップスクリーンショットツール</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>はじめる</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel はシステムトレイに常駐しています。アイコンをクリックするとスクリーンショットを撮れます</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>マニュアル</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Kivrel を正しく動作させるには、これらの権限をオンにしてください</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>マイクとカメラ：録画パネルでオンにしたときにのみ確認されます。</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ 許可済み</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>ページを開けません</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>ここにはシステムトレイがありません。Kivrel のメニューは「Kivrel」という小さなウィンドウにあります。閉じた後は、もう一度 kivrel を実行すると開きます。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>system / zh / en を順に適用し、アプリと Qt の翻訳結果を出力して終了します（診断用）。</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>起動後に設定ウィンドウを開きます。</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>起動後にスクリーンショット履歴を開きます。</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>起動直後にスクリーンショットを撮ります。</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>このセッションを指定した言語（system、zh、en など）で実行し、設定には保存しません。</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel スクリーンショット / 注釈 / ピン留めツール</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>開く .kivrel 録画ファイル。</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel には X11 デスクトップセッションが必要です：DISPLAY が設定されていません。</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel には X11 デスクトップセッションが必要です：ディスプレイ %1 に接続できません。</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>デバッグメッセージ（所要時間を含む）もターミナルとログに表示します。</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 を起動しました（ログ：%2）</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel は既に実行中です：要求を渡したので、このプロセスは終了します</translation>
    </message>
</context>
</TS>
