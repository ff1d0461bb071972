<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="zh_CN">
<context>
    <name>Account</name>
    <message>
        <source>无法连接到服务器，请检查网络后重试。</source>
        <translation>Не удалось подключиться к серверу. Проверьте сеть и повторите попытку.</translation>
    </message>
    <message>
        <source>验证码邮件发送失败，请稍后重试。</source>
        <translation>Не удалось отправить письмо с кодом подтверждения. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>验证码不正确或已过期，请重新获取。</source>
        <translation>Код подтверждения неверен или устарел. Запросите новый.</translation>
    </message>
    <message>
        <source>验证码错误次数过多，请重新获取验证码。</source>
        <translation>Слишком много неверных кодов. Запросите новый код подтверждения.</translation>
    </message>
    <message>
        <source>请求太频繁，请 %1 秒后再试。</source>
        <translation>Слишком много запросов. Повторите попытку через %1 с.</translation>
    </message>
    <message>
        <source>请求太频繁，请稍后再试。</source>
        <translation>Слишком много запросов. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。</source>
        <translation>Сеанс входа истёк. Войдите снова.</translation>
    </message>
    <message>
        <source>服务器返回了无法识别的结果，请稍后重试。</source>
        <translation>Сервер вернул непонятный ответ. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>Неверный формат адреса почты.</translation>
    </message>
    <message>
        <source>你在网页上拒绝了这次登录。</source>
        <translation>Вы отклонили этот вход на веб-странице.</translation>
    </message>
    <message>
        <source>登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。</source>
        <translation>Время ожидания входа истекло (код подтверждения действует 10 минут). Снова нажмите «Войти в браузере».</translation>
    </message>
    <message>
        <source>当前版本不支持浏览器登录。</source>
        <translation>Эта версия не поддерживает вход через браузер.</translation>
    </message>
    <message>
        <source>操作失败（%1）。</source>
        <translation>Операция не выполнена (%1).</translation>
    </message>
    <message>
        <source>正在上传另一个文件，请稍后再试。</source>
        <translation>Сейчас загружается другой файл. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>已取消上传。</source>
        <translation>Загрузка отменена.</translation>
    </message>
    <message>
        <source>读取文件失败，无法上传。</source>
        <translation>Не удалось прочитать файл, загрузка невозможна.</translation>
    </message>
    <message>
        <source>请先登录账号，再使用云空间分享。</source>
        <translation>Чтобы делиться через облако, сначала войдите в учётную запись.</translation>
    </message>
    <message>
        <source>云空间需要订阅后使用。</source>
        <translation>Для облачного хранилища нужна подписка.</translation>
    </message>
    <message>
        <source>云空间订阅已到期，目前只读，不能再上传。</source>
        <translation>Подписка на облачное хранилище истекла: оно доступно только для чтения, загружать больше нельзя.</translation>
    </message>
    <message>
        <source>云空间容量已满，请先删除一些文件。</source>
        <translation>Облачное хранилище заполнено. Сначала удалите несколько файлов.</translation>
    </message>
    <message>
        <source>文件太大，超过了单个文件的大小上限。</source>
        <translation>Файл слишком большой: он превышает предельный размер одного файла.</translation>
    </message>
    <message>
        <source>暂不支持分享这种类型的文件。</source>
        <translation>Файлами этого типа пока нельзя делиться.</translation>
    </message>
    <message>
        <source>无法从这个文件生成用于安全检查的截图，请换一个文件再试。</source>
        <translation>Не удалось создать из этого файла изображение для проверки безопасности. Попробуйте другой файл.</translation>
    </message>
    <message>
        <source>这个文件正在复核中，暂时不能删除。</source>
        <translation>Этот файл сейчас на проверке и пока не может быть удалён.</translation>
    </message>
    <message>
        <source>有效期需要在未来，且不超过 10 年。</source>
        <translation>Срок действия должен быть в будущем и не дальше 10 лет.</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Пароль должен содержать 4–64 символа.</translation>
    </message>
    <message>
        <source>这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 </source>
        <translation>Это изображение не прошло автоматическую проверку безопасности (или на него пожаловались), поэтому ссылку создать нельзя. Если это ошибка, напишите на </translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Нет подключения к сети</translation>
    </message>
    <message>
        <source>未登录或登录已过期</source>
        <translation>Вход не выполнен или истёк</translation>
    </message>
    <message>
        <source>未订阅云空间</source>
        <translation>Нет подписки на облако</translation>
    </message>
    <message>
        <source>云空间订阅已到期</source>
        <translation>Подписка на облако истекла</translation>
    </message>
    <message>
        <source>云空间容量已满</source>
        <translation>Облачное хранилище заполнено</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>Файл слишком большой</translation>
    </message>
    <message>
        <source>不支持这种文件类型</source>
        <translation>Тип файла не поддерживается</translation>
    </message>
    <message>
        <source>未通过自动安全检查（或已被举报）</source>
        <translation>Не прошло проверку безопасности (или есть жалоба)</translation>
    </message>
    <message>
        <source>无法生成安全检查截图</source>
        <translation>Не удалось создать изображение для проверки</translation>
    </message>
    <message>
        <source>订阅中</source>
        <translation>Подписка активна</translation>
    </message>
    <message>
        <source>付款失败</source>
        <translation>Ошибка оплаты</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Отменена</translation>
    </message>
    <message>
        <source>已到期（只读）</source>
        <translation>Истекла (только чтение)</translation>
    </message>
    <message>
        <source>已到期</source>
        <translation>Истекла</translation>
    </message>
    <message>
        <source>未订阅</source>
        <translation>Нет подписки</translation>
    </message>
    <message>
        <source>下次续费：%1</source>
        <translation>Продление %1</translation>
    </message>
    <message>
        <source>订阅有效</source>
        <translation>Подписка действует</translation>
    </message>
    <message>
        <source>容量 %1</source>
        <translation>Объём %1</translation>
    </message>
    <message>
        <source>平台正在重试扣款，请在「管理订阅」里检查付款方式。</source>
        <translation>Магазин повторяет списание; проверьте способ оплаты в разделе «Управление подпиской».</translation>
    </message>
    <message>
        <source>可使用到 %1，之后进入只读期。</source>
        <translation>Доступна до %1, затем только чтение.</translation>
    </message>
    <message>
        <source>已取消订阅。</source>
        <translation>Подписка отменена.</translation>
    </message>
    <message>
        <source>可下载和删除已有内容；重新订阅后恢复上传与同步。</source>
        <translation>Можно скачивать и удалять имеющееся; после новой подписки вернутся загрузка и синхронизация.</translation>
    </message>
    <message>
        <source>已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。</source>
        <translation>Срок только для чтения истёк, содержимое облака будет удалено. Оформите подписку снова, чтобы пользоваться им.</translation>
    </message>
    <message>
        <source>订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。</source>
        <translation>С подпиской на облако можно загружать снимки и записи, создавать ссылки и синхронизировать настройки между устройствами.</translation>
    </message>
</context>
<context>
    <name>BackgroundGenerator</name>
    <message>
        <source>柔光点</source>
        <translation>Мягкие точки</translation>
    </message>
    <message>
        <source>流光渐变</source>
        <translation>Плавный градиент</translation>
    </message>
    <message>
        <source>美学流体</source>
        <translation>Эстетичная жидкость</translation>
    </message>
    <message>
        <source>网格阵列</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>马卡龙</source>
        <translation>Макарон</translation>
    </message>
    <message>
        <source>星空紫</source>
        <translation>Звёздный фиолетовый</translation>
    </message>
    <message>
        <source>蜜桃</source>
        <translation>Персик</translation>
    </message>
    <message>
        <source>海盐</source>
        <translation>Морская соль</translation>
    </message>
    <message>
        <source>sulvane</source>
        <translation>Sulvane</translation>
    </message>
    <message>
        <source>落日</source>
        <translation>Закат</translation>
    </message>
    <message>
        <source>晚霞</source>
        <translation>Вечерняя заря</translation>
    </message>
    <message>
        <source>薄荷</source>
        <translation>Мята</translation>
    </message>
    <message>
        <source>薰衣草</source>
        <translation>Лаванда</translation>
    </message>
    <message>
        <source>极光</source>
        <translation>Северное сияние</translation>
    </message>
    <message>
        <source>珊瑚</source>
        <translation>Коралл</translation>
    </message>
    <message>
        <source>紫夜</source>
        <translation>Фиолетовая ночь</translation>
    </message>
    <message>
        <source>海洋</source>
        <translation>Океан</translation>
    </message>
    <message>
        <source>日落</source>
        <translation>Заход солнца</translation>
    </message>
    <message>
        <source>森林</source>
        <translation>Лес</translation>
    </message>
    <message>
        <source>赛博</source>
        <translation>Кибер</translation>
    </message>
    <message>
        <source>夜幕</source>
        <translation>Сумерки</translation>
    </message>
    <message>
        <source>晨雾</source>
        <translation>Утренний туман</translation>
    </message>
    <message>
        <source>复古</source>
        <translation>Ретро</translation>
    </message>
    <message>
        <source>糖果</source>
        <translation>Конфеты</translation>
    </message>
</context>
<context>
    <name>CursorPreset</name>
    <message>
        <source>基础</source>
        <translation>Базовый</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Светлый</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>手型</source>
        <translation>Рука</translation>
    </message>
    <message>
        <source>填充箭头</source>
        <translation>Закрашенная стрелка</translation>
    </message>
    <message>
        <source>线性箭头</source>
        <translation>Контурная стрелка</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>好</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Использовать</translation>
    </message>
</context>
<context>
    <name>LongCaptureSession</name>
    <message>
        <source>内存不足，长截图已停止。</source>
        <translation>Недостаточно памяти: снимок с прокруткой остановлен.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Показывает справку по параметрам командной строки.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Показывает справку, включая параметры Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Показывает сведения о версии.</translation>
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
        <translation>Kivrel не удалось зарегистрировать сочетания клавиш</translation>
    </message>
    <message>
        <source>需要 X11 会话</source>
        <translation>Требуется сеанс X11</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11（Xorg）会话才能截图。</source>
        <translation>Для снимков экрана Kivrel требуется сеанс X11 (Xorg).</translation>
    </message>
    <message>
        <source>请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。</source>
        <translation>Выйдите из системы, выберите на экране входа сеанс X11 (Xorg), войдите снова и сделайте снимок ещё раз.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Снимок экрана</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Снимок с прокруткой</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Запись экрана</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Записать инструкцию</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Закрепить буфер обмена</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>История снимков</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Редактор изображений</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Распознавание текста</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Конфликт с «%1»</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Весь экран</translation>
    </message>
    <message>
        <source>选择区域…</source>
        <translation>Выбрать область…</translation>
    </message>
    <message>
        <source>只记录某个应用：</source>
        <translation>Записывать только приложение:</translation>
    </message>
    <message>
        <source>还没有操作指南</source>
        <translation>Инструкций пока нет</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (шагов: %2)</translation>
    </message>
    <message>
        <source>停止录屏</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>停止录制指南（%1 步）</source>
        <translation>Завершить запись шагов (%1)</translation>
    </message>
    <message>
        <source>指南录制范围</source>
        <translation>Область записи инструкции</translation>
    </message>
    <message>
        <source>关闭所有贴图</source>
        <translation>Открепить все</translation>
    </message>
    <message>
        <source>取消贴图点击穿透</source>
        <translation>Отключить сквозные щелчки</translation>
    </message>
    <message>
        <source>截图历史…</source>
        <translation>История снимков…</translation>
    </message>
    <message>
        <source>图片编辑…</source>
        <translation>Редактировать изображение…</translation>
    </message>
    <message>
        <source>打开录像…</source>
        <translation>Открыть запись…</translation>
    </message>
    <message>
        <source>最近的指南</source>
        <translation>Недавние инструкции</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>账号…</source>
        <translation>Учётная запись…</translation>
    </message>
    <message>
        <source>使用指南…</source>
        <translation>Руководство пользователя…</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Отправить отзыв…</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Проверить обновления…</translation>
    </message>
    <message>
        <source>退出 Kivrel</source>
        <translation>Выйти из Kivrel</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>格宽</source>
        <translation>Ширина ячейки</translation>
    </message>
    <message>
        <source>格高</source>
        <translation>Высота ячейки</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Радиус углов</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Обводка</translation>
    </message>
    <message>
        <source>画布旋转</source>
        <translation>Поворот холста</translation>
    </message>
    <message>
        <source>单元旋转</source>
        <translation>Поворот ячеек</translation>
    </message>
    <message>
        <source>噪点</source>
        <translation>Зернистость</translation>
    </message>
    <message>
        <source>波动</source>
        <translation>Волна</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Свой цвет</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Исходный</translation>
    </message>
    <message>
        <source>点击选择图片，或把图片拖到这里</source>
        <translation>Нажмите, чтобы выбрать изображение, или перетащите его сюда</translation>
    </message>
    <message>
        <source>支持 PNG / JPG / WebP / BMP / GIF</source>
        <translation>Поддерживаются PNG / JPG / WebP / BMP / GIF</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Изображение отсутствует</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>Шагов: %1</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>以上</source>
        <translation>Ранее</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>近三天</source>
        <translation>Последние 3 дня</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Последние 7 дней</translation>
    </message>
    <message>
        <source>已贴图</source>
        <translation>Закреплено</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>已编辑</source>
        <translation>Изменено</translation>
    </message>
    <message>
        <source>已分享</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation>Не завершено</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Импортировано</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Экспортировано</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Инструкция</translation>
    </message>
    <message>
        <source>点击移除标签「%1」</source>
        <translation>Нажмите, чтобы удалить метку «%1»</translation>
    </message>
    <message>
        <source>导出 HTML</source>
        <translation>Экспорт в HTML</translation>
    </message>
    <message>
        <source>HTML 文档 (*.html)</source>
        <translation>Документы HTML (*.html)</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>Документы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>导出 Markdown</source>
        <translation>Экспорт в Markdown</translation>
    </message>
    <message>
        <source>Markdown 文档 (*.md)</source>
        <translation>Документы Markdown (*.md)</translation>
    </message>
    <message>
        <source>导出 Word</source>
        <translation>Экспорт в Word</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Документы Word (*.docx)</translation>
    </message>
    <message>
        <source>导出 PowerPoint</source>
        <translation>Экспорт в PowerPoint</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿 (*.pptx)</source>
        <translation>Презентации PowerPoint (*.pptx)</translation>
    </message>
    <message>
        <source>导出 SCORM 课件包</source>
        <translation>Экспорт пакета SCORM</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包 (*.zip)</source>
        <translation>Пакеты SCORM 1.2 (*.zip)</translation>
    </message>
    <message>
        <source>导出 JSON</source>
        <translation>Экспорт в JSON</translation>
    </message>
    <message>
        <source>JSON 文件 (*.json)</source>
        <translation>Файлы JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>QStyledItemDelegate</name>
    <message>
        <source>（未命名）</source>
        <translation>(Без названия)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>线宽（悬停滚轮调整）</source>
        <translation>Толщина линии (колесо мыши для настройки)</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Реальный размер (100%)</translation>
    </message>
</context>
<context>
    <name>SaveService</name>
    <message>
        <source>写入文件失败：%1</source>
        <translation>Не удалось записать файл: %1</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>Нет изображения для сохранения</translation>
    </message>
    <message>
        <source>未指定保存目录</source>
        <translation>Не указана папка для сохранения</translation>
    </message>
    <message>
        <source>无法创建目录：%1</source>
        <translation>Не удалось создать папку: %1</translation>
    </message>
</context>
<context>
    <name>StepExport</name>
    <message>
        <source>共 %1 步</source>
        <translation>Всего шагов: %1</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Совет</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>ru</translation>
    </message>
    <message>
        <source>无法生成 PDF 文档</source>
        <translation>Не удалось создать документ PDF</translation>
    </message>
    <message>
        <source>无法创建图片目录：%1</source>
        <translation>Не удалось создать папку для изображений: %1</translation>
    </message>
    <message>
        <source>无法写入图片：%1</source>
        <translation>Не удалось записать изображение: %1</translation>
    </message>
</context>
<context>
    <name>StepRecordController</name>
    <message>
        <source>录制指南需要监听全局鼠标点击，当前的桌面会话（Wayland）不允许：请在登录界面选择 X11 会话（如「GNOME on Xorg」），然后重试。</source>
        <translation>Для записи инструкции нужно отслеживать щелчки мыши по всему рабочему столу, а текущий сеанс (Wayland) этого не позволяет. Выберите на экране входа сеанс X11 (например, «GNOME on Xorg») и повторите попытку.</translation>
    </message>
    <message>
        <source>无法创建操作指南目录</source>
        <translation>Не удалось создать папку инструкции</translation>
    </message>
    <message>
        <source>选区 %1×%2</source>
        <translation>Область %1×%2</translation>
    </message>
    <message>
        <source>整个屏幕</source>
        <translation>Весь экран</translation>
    </message>
    <message>
        <source>无法开始取帧（需要「屏幕录制」权限）</source>
        <translation>Не удалось начать захват кадров (нужно разрешение на запись экрана)</translation>
    </message>
    <message>
        <source>无法监听鼠标点击</source>
        <translation>Не удалось отслеживать щелчки мыши</translation>
    </message>
</context>
<context>
    <name>StepTitle</name>
    <message>
        <source>按钮</source>
        <translation>кнопка</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>ссылка</translation>
    </message>
    <message>
        <source>下拉菜单</source>
        <translation>раскрывающееся меню</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>меню</translation>
    </message>
    <message>
        <source>菜单项</source>
        <translation>пункт меню</translation>
    </message>
    <message>
        <source>单选按钮</source>
        <translation>переключатель</translation>
    </message>
    <message>
        <source>输入框</source>
        <translation>поле ввода</translation>
    </message>
    <message>
        <source>标签页</source>
        <translation>вкладка</translation>
    </message>
    <message>
        <source>列表项</source>
        <translation>элемент списка</translation>
    </message>
    <message>
        <source>按下按键</source>
        <translation>Нажмите клавишу</translation>
    </message>
    <message>
        <source>按下 %1</source>
        <translation>Нажмите %1</translation>
    </message>
    <message>
        <source>在 %1 中按下 %2</source>
        <translation>Нажмите %2 в %1</translation>
    </message>
    <message>
        <source>双击</source>
        <translation>Дважды щёлкните</translation>
    </message>
    <message>
        <source>在 %1 中双击</source>
        <translation>Дважды щёлкните в %1</translation>
    </message>
    <message>
        <source>右键点击</source>
        <translation>Щёлкните правой кнопкой</translation>
    </message>
    <message>
        <source>在 %1 中右键点击</source>
        <translation>Щёлкните правой кнопкой в %1</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Щёлкните</translation>
    </message>
    <message>
        <source>在 %1 中点击</source>
        <translation>Щёлкните в %1</translation>
    </message>
    <message>
        <source>右键点击「%1」</source>
        <translation>Щёлкните правой кнопкой по «%1»</translation>
    </message>
    <message>
        <source>右键点击「%1」%2</source>
        <translation>Щёлкните правой кнопкой по «%1» (%2)</translation>
    </message>
    <message>
        <source>双击「%1」</source>
        <translation>Дважды щёлкните «%1»</translation>
    </message>
    <message>
        <source>双击「%1」%2</source>
        <translation>Дважды щёлкните «%1» (%2)</translation>
    </message>
    <message>
        <source>点击「%1」</source>
        <translation>Щёлкните «%1»</translation>
    </message>
    <message>
        <source>点击「%1」%2</source>
        <translation>Щёлкните «%1» (%2)</translation>
    </message>
    <message>
        <source>如何使用 %1</source>
        <translation>Как пользоваться %1</translation>
    </message>
    <message>
        <source>操作指南 %1</source>
        <translation>Инструкция %1</translation>
    </message>
</context>
<context>
    <name>VideoEditWindow</name>
    <message>
        <source>左上</source>
        <translation>Слева сверху</translation>
    </message>
    <message>
        <source>上中</source>
        <translation>Сверху по центру</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Справа сверху</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Слева по центру</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Справа по центру</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Слева снизу</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Снизу по центру</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Справа снизу</translation>
    </message>
</context>
<context>
    <name>WindowChrome</name>
    <message>
        <source>最小化</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>X11FrameSource</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Нет разрешения на запись экрана</translation>
    </message>
    <message>
        <source>无法读取屏幕画面</source>
        <translation>Не удалось прочитать изображение экрана</translation>
    </message>
</context>
<context>
    <name>X11GlobalHotkey</name>
    <message>
        <source>按键组合无效</source>
        <translation>Недопустимое сочетание клавиш</translation>
    </message>
    <message>
        <source>不支持的按键</source>
        <translation>Клавиша не поддерживается</translation>
    </message>
    <message>
        <source>该快捷键已被其它应用占用</source>
        <translation>Это сочетание клавиш уже занято другим приложением</translation>
    </message>
    <message>
        <source>注册失败（错误码 %1）</source>
        <translation>Ошибка регистрации (код ошибки %1)</translation>
    </message>
</context>
<context>
    <name>X11InputMonitor</name>
    <message>
        <source>无法连接到 X 显示服务器</source>
        <translation>Не удалось подключиться к X-серверу</translation>
    </message>
    <message>
        <source>X 显示服务器不支持 XInput2，无法监听输入</source>
        <translation>X-сервер не поддерживает XInput2, отслеживать ввод невозможно</translation>
    </message>
    <message>
        <source>无法监听输入事件</source>
        <translation>Не удалось отслеживать события ввода</translation>
    </message>
    <message>
        <source>未授予「输入监控」权限</source>
        <translation>Нет разрешения «Мониторинг ввода»</translation>
    </message>
</context>
<context>
    <name>X11ScreenCapturer</name>
    <message>
        <source>抓取显示器画面失败</source>
        <translation>Не удалось захватить изображение дисплея</translation>
    </message>
    <message>
        <source>没有可抓取的显示器</source>
        <translation>Нет дисплея для захвата</translation>
    </message>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Нет разрешения на запись экрана</translation>
    </message>
    <message>
        <source>抓取屏幕超时</source>
        <translation>Истекло время ожидания захвата экрана</translation>
    </message>
</context>
<context>
    <name>X11ScreenRecorder</name>
    <message>
        <source>未授予屏幕录制权限</source>
        <translation>Нет разрешения на запись экрана</translation>
    </message>
</context>
<context>
    <name>XdgAutoStart</name>
    <message>
        <source>未知错误</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>kivrel::AppController</name>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>剪贴板里没有可贴的内容</source>
        <translation>В буфере обмена нет ничего для закрепления</translation>
    </message>
    <message>
        <source>截图失败</source>
        <translation>Не удалось сделать снимок</translation>
    </message>
    <message>
        <source>屏幕抓取 %1 秒内没有完成，已取消。请再试一次。</source>
        <translation>Захват экрана не завершился за %1 с и был отменён. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Выберите изображение для редактирования</translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation>Не удалось открыть</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Не удалось прочитать изображение: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>История снимков</translation>
    </message>
    <message>
        <source>图像文件已不存在，已从历史中移除这条记录</source>
        <translation>Файл изображения больше не существует; запись удалена из истории</translation>
    </message>
    <message>
        <source>更新记录</source>
        <translation>обновление записи</translation>
    </message>
    <message>
        <source>新截图</source>
        <translation>новый снимок</translation>
    </message>
    <message>
        <source>截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。</source>
        <translation>Снимок не сохранён в истории (%1). Проверьте свободное место на диске и права на запись в папку %2.</translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。</source>
        <translation>
            <numerusform>В индексе истории снимков был повреждённый текст; он прочитан с символами замены, сохранена %n запись. Исходный файл сохранён как %1.</numerusform>
            <numerusform>В индексе истории снимков был повреждённый текст; он прочитан с символами замены, сохранены все %n записи. Исходный файл сохранён как %1.</numerusform>
            <numerusform>В индексе истории снимков был повреждённый текст; он прочитан с символами замены, сохранены все %n записей. Исходный файл сохранён как %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。</source>
        <translation>
            <numerusform>Индекс истории снимков был повреждён и перемещён в %1; из резервной копии восстановлена %n запись.</numerusform>
            <numerusform>Индекс истории снимков был повреждён и перемещён в %1; из резервной копии восстановлены %n записи.</numerusform>
            <numerusform>Индекс истории снимков был повреждён и перемещён в %1; из резервной копии восстановлено %n записей.</numerusform>
        </translation>
    </message>
    <message>
        <source>截图历史的索引文件已损坏，已移到 %1；没有可用的备份。</source>
        <translation>Индекс истории снимков был повреждён и перемещён в %1; пригодной резервной копии не было.</translation>
    </message>
    <message numerus="yes">
        <source>另找回了 %n 张截图。</source>
        <translation>
            <numerusform>Найден и возвращён в историю ещё %n снимок.</numerusform>
            <numerusform>Найдены и возвращены в историю ещё %n снимка.</numerusform>
            <numerusform>Найдены и возвращены в историю ещё %n снимков.</numerusform>
        </translation>
    </message>
    <message>
        <source>该历史记录的图像文件缺失</source>
        <translation>Файл изображения этой записи истории отсутствует</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Сохранить снимок</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg)</source>
        <translation>Изображения (*.png *.jpg)</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>录屏失败</source>
        <translation>Не удалось записать</translation>
    </message>
    <message>
        <source>录屏权限</source>
        <translation>Разрешение на запись</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>摄像头不可用</source>
        <translation>Камера недоступна</translation>
    </message>
    <message>
        <source>没有麦克风权限</source>
        <translation>Нет доступа к микрофону</translation>
    </message>
    <message>
        <source>没有摄像头权限</source>
        <translation>Нет доступа к камере</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制</source>
        <translation>Разрешите Kivrel в разделе «Системные настройки › Конфиденциальность и безопасность › Микрофон», затем начните запись заново</translation>
    </message>
    <message>
        <source>请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制</source>
        <translation>Разрешите Kivrel в разделе «Системные настройки › Конфиденциальность и безопасность › Камера», затем начните запись заново</translation>
    </message>
    <message>
        <source>没有获得权限</source>
        <translation>Разрешение не получено</translation>
    </message>
    <message>
        <source>可以在系统设置 › 隐私与安全性 里稍后再开启</source>
        <translation>Его можно включить позже в разделе «Системные настройки › Конфиденциальность и безопасность»</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Записать инструкцию</translation>
    </message>
    <message>
        <source>请先结束当前的截图或录屏。</source>
        <translation>Сначала завершите текущий снимок или запись экрана.</translation>
    </message>
    <message>
        <source>操作指南已保存，可在托盘「最近的指南」里打开。</source>
        <translation>Инструкция сохранена. Её можно открыть из пункта «Недавние инструкции» в меню значка в трее.</translation>
    </message>
    <message>
        <source>操作指南没有保存（%1）：%2</source>
        <translation>Инструкция не сохранена (%1): %2</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Экспорт завершён</translation>
    </message>
    <message>
        <source>无法打开录像</source>
        <translation>Не удалось открыть запись</translation>
    </message>
    <message>
        <source>打开录像</source>
        <translation>Открыть запись</translation>
    </message>
    <message>
        <source>Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)</source>
        <translation>Запись Kivrel / видео (*.kivrel *.mp4 *.mov)</translation>
    </message>
    <message>
        <source>没有这个文件：%1</source>
        <translation>Такого файла нет: %1</translation>
    </message>
    <message>
        <source>录像未保存</source>
        <translation>Запись не сохранена</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Запись экрана</translation>
    </message>
    <message>
        <source>这不是一个文件：%1</source>
        <translation>Это не файл: %1</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Инструкция</translation>
    </message>
    <message>
        <source>无法打开操作指南：%1</source>
        <translation>Не удалось открыть инструкцию: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudLinks</name>
    <message>
        <source>分享链接已被下架</source>
        <translation>Ссылка для доступа удалена</translation>
    </message>
    <message>
        <source>「%1」未通过自动安全检查，链接已失效。</source>
        <translation>«%1» не прошёл автоматическую проверку безопасности; ссылка больше не работает.</translation>
    </message>
    <message>
        <source>%1 个文件未通过自动安全检查，链接已失效。</source>
        <translation>Файлов, не прошедших автоматическую проверку безопасности: %1; их ссылки больше не работают.</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Не удалось изменить ссылку</translation>
    </message>
    <message>
        <source>链接已更新</source>
        <translation>Ссылка обновлена</translation>
    </message>
    <message>
        <source> · 已设置密码</source>
        <translation> · с паролем</translation>
    </message>
    <message>
        <source> · 无密码</source>
        <translation> · без пароля</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Операция не выполнена</translation>
    </message>
    <message>
        <source>链接已失效</source>
        <translation>Ссылка отключена</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Посетители больше не смогут её открыть; файл останется в облаке</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Не удалось удалить</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Удалено из облака</translation>
    </message>
    <message>
        <source>链接已失效，本机历史记录仍保留</source>
        <translation>Ссылка больше не работает; запись в локальной истории сохранена</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Не удалось переименовать</translation>
    </message>
    <message>
        <source>已重命名</source>
        <translation>Переименовано</translation>
    </message>
</context>
<context>
    <name>kivrel::CloudUploads</name>
    <message>
        <source>分享失败</source>
        <translation>Не удалось поделиться</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Загрузка завершена</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>Kivrel · 上传完成</source>
        <translation>Kivrel · Загрузка завершена</translation>
    </message>
    <message>
        <source>Kivrel · 正在上传 %1%</source>
        <translation>Kivrel · Загрузка %1%</translation>
    </message>
    <message>
        <source>Kivrel 录屏 %1.%2</source>
        <translation>Запись экрана Kivrel %1.%2</translation>
    </message>
    <message>
        <source>%1 个文件上传完成</source>
        <translation>Загружено файлов: %1</translation>
    </message>
    <message>
        <source>%1 条链接已复制</source>
        <translation>Скопировано ссылок: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::FileErrors</name>
    <message>
        <source>写入失败</source>
        <translation>Не удалось записать</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘没有可用空间了</source>
        <translation>Диск заполнен: на диске с %1 не осталось свободного места</translation>
    </message>
    <message>
        <source>磁盘已满：%1 所在的磁盘至少需要 %2 可用空间</source>
        <translation>Диск заполнен: на диске с %1 нужно не меньше %2 свободного места</translation>
    </message>
</context>
<context>
    <name>kivrel::MenuWindow</name>
    <message>
        <source>没有系统托盘时，从这里使用 Kivrel</source>
        <translation>Системного трея нет: пользуйтесь Kivrel из этого окна</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordController</name>
    <message>
        <source>录屏不可用：无法加载录制组件</source>
        <translation>Запись экрана недоступна: не удалось загрузить компонент записи</translation>
    </message>
    <message>
        <source>无法创建录制文件夹：%1</source>
        <translation>Не удалось создать папку для записи: %1</translation>
    </message>
    <message>
        <source>摄像头无法录制：%1</source>
        <translation>Камера не может записывать: %1</translation>
    </message>
    <message>
        <source>未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › 输入监控 里允许 Kivrel 后重新录制。</source>
        <translation>Мониторинг ввода не разрешён: в этой записи не будут видны мышь и клавиши. Разрешите Kivrel в разделе «Системные настройки › Конфиденциальность и безопасность › Мониторинг ввода» и запишите заново.</translation>
    </message>
    <message>
        <source>录制没有开始：录制组件没有响应</source>
        <translation>Запись не началась: компонент записи не ответил</translation>
    </message>
    <message>
        <source>未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel</source>
        <translation>Нет доступа к микрофону: разрешите Kivrel в разделе «Системные настройки › Конфиденциальность и безопасность › Микрофон»</translation>
    </message>
    <message>
        <source>录制失败</source>
        <translation>Не удалось записать</translation>
    </message>
    <message>
        <source>片段拼接失败：%1</source>
        <translation>Не удалось склеить части записи: %1</translation>
    </message>
    <message>
        <source>保存 GIF</source>
        <translation>Сохранить GIF</translation>
    </message>
    <message>
        <source>保存录像</source>
        <translation>Сохранить запись</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Анимация GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Видео MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Не удалось записать: %1</translation>
    </message>
    <message>
        <source>正在合成 GIF…</source>
        <translation>Создание GIF…</translation>
    </message>
    <message>
        <source>GIF 合成失败：%1</source>
        <translation>Не удалось создать GIF: %1</translation>
    </message>
    <message>
        <source>%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。</source>
        <translation>Папка %1 заполнена, поэтому запись не сохранена (она осталась целой). Выберите другое место.</translation>
    </message>
</context>
<context>
    <name>kivrel::RecordingRecovery</name>
    <message numerus="yes">
        <source>已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。</source>
        <translation>
            <numerusform>Восстановлена %n прерванная запись (последняя прервана %1); она в истории.</numerusform>
            <numerusform>Восстановлены %n прерванные записи (последняя прервана %1); они в истории.</numerusform>
            <numerusform>Восстановлено %n прерванных записей (последняя прервана %1); они в истории.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::WatermarkShape</name>
    <message>
        <source>平铺</source>
        <translation>Плиткой</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Справа снизу</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Слева снизу</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Справа сверху</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Слева сверху</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Сверху по центру</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Снизу по центру</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>时分秒</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>日</source>
        <translation>День</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>12时</source>
        <translation>Час (12 ч)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Секунда</translation>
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
        <translation>Модели OCR не найдены (запустите scripts/fetch_ocr_models.sh, чтобы загрузить их в models/ocr/)</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Не удалось загрузить модели OCR: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败</source>
        <translation>Не удалось загрузить модели OCR</translation>
    </message>
</context>
<context>
    <name>kivrel::ocr::PpOcrEngine</name>
    <message>
        <source>缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）</source>
        <translation>Отсутствует файл модели OCR: %1 (запустите scripts/fetch_ocr_models.sh)</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Не удалось прочитать %1</translation>
    </message>
    <message>
        <source>rec 字典为空：%1</source>
        <translation>Словарь распознавания пуст: %1</translation>
    </message>
    <message>
        <source>加载 OCR 模型失败：%1</source>
        <translation>Не удалось загрузить модели OCR: %1</translation>
    </message>
    <message>
        <source>引擎未就绪</source>
        <translation>Механизм распознавания текста не готов</translation>
    </message>
    <message>
        <source>图像太小</source>
        <translation>Изображение слишком маленькое</translation>
    </message>
    <message>
        <source>无法读取图像</source>
        <translation>Не удалось прочитать изображение</translation>
    </message>
    <message>
        <source>det 没有输出</source>
        <translation>Обнаружение текста не дало результата</translation>
    </message>
    <message>
        <source>det 输出形状异常</source>
        <translation>Результат обнаружения текста имеет неожиданную форму</translation>
    </message>
    <message>
        <source>det 输出尺寸小于输入</source>
        <translation>Результат обнаружения текста меньше входных данных</translation>
    </message>
    <message>
        <source>det 推理失败：%1</source>
        <translation>Ошибка обнаружения текста: %1</translation>
    </message>
    <message>
        <source>rec 没有输出</source>
        <translation>Распознавание текста не дало результата</translation>
    </message>
    <message>
        <source>rec 输出形状异常</source>
        <translation>Результат распознавания текста имеет неожиданную форму</translation>
    </message>
    <message>
        <source>rec 输出为空</source>
        <translation>Результат распознавания текста пуст</translation>
    </message>
    <message>
        <source>rec 推理失败：%1</source>
        <translation>Ошибка распознавания текста: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::AttributeBar</name>
    <message>
        <source>箭头</source>
        <translation>Стрелка</translation>
    </message>
    <message>
        <source>楔形</source>
        <translation>Клин</translation>
    </message>
    <message>
        <source>空心</source>
        <translation>Контур</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Двусторонняя</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>От руки</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Область</translation>
    </message>
    <message>
        <source>智能整行：划过文字自动标记整行（需要文字识别）</source>
        <translation>Строки целиком: проведите по тексту, чтобы выделить строки целиком (нужно распознавание текста)</translation>
    </message>
    <message>
        <source>智能整行</source>
        <translation>Строки целиком</translation>
    </message>
    <message>
        <source>点击或拖动，擦除碰到的标注</source>
        <translation>Щёлкните или проведите, чтобы стереть затронутые пометки</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>模糊强度</source>
        <translation>Сила размытия</translation>
    </message>
    <message>
        <source>马赛克块大小</source>
        <translation>Размер блоков мозаики</translation>
    </message>
    <message>
        <source>只删主体，保留框内的背景</source>
        <translation>Удалить только объект, сохранив фон в рамке</translation>
    </message>
    <message>
        <source>整个框都补掉</source>
        <translation>Заполнить всю рамку</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Слабо</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Средне</translation>
    </message>
    <message>
        <source>深</source>
        <translation>Сильно</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>С обводкой</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Скруглённый</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Эллипс</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Размер шрифта</translation>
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
        <translation>Номер: после изменения следующие номера сдвигаются по порядку (если номер не выбран — это следующий номер)</translation>
    </message>
    <message>
        <source>在画面上滚轮调整放大倍数</source>
        <translation>Прокручивайте колесо над изображением, чтобы менять увеличение</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>更多颜色</source>
        <translation>Другие цвета</translation>
    </message>
    <message>
        <source>当前颜色</source>
        <translation>Текущий цвет</translation>
    </message>
    <message>
        <source>更多颜色 / 我的颜色</source>
        <translation>Другие цвета / Мои цвета</translation>
    </message>
    <message>
        <source>水印文字，点右侧时钟插入时间</source>
        <translation>Текст знака; часы — время</translation>
    </message>
    <message>
        <source>插入时间</source>
        <translation>Вставить время</translation>
    </message>
    <message>
        <source>水印排布方式</source>
        <translation>Расположение водяного знака</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>水印文字</source>
        <translation>Текст водяного знака</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BackgroundPanel</name>
    <message>
        <source>背景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。</source>
        <translation>С этим соотношением холст стал бы больше, чем можно экспортировать (не более 65 535 пикселей по стороне), поэтому оно не применено.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>不使用背景</source>
        <translation>Без фона</translation>
    </message>
    <message>
        <source>纯色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Градиент</translation>
    </message>
    <message>
        <source>生成的渐变背景</source>
        <translation>Сгенерированный градиентный фон</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>使用照片作背景</source>
        <translation>Использовать фотографию как фон</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>模糊当前图片作背景</source>
        <translation>Использовать само изображение, размытое, как фон</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Пропорции</translation>
    </message>
    <message>
        <source>重置全部</source>
        <translation>Сбросить всё</translation>
    </message>
    <message>
        <source>未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。</source>
        <translation>Фон не используется. Отступы, углы и тень ниже по-прежнему можно настроить.</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>风格</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Палитра</translation>
    </message>
    <message>
        <source>图片主色</source>
        <translation>Цвета изображения</translation>
    </message>
    <message>
        <source>随机配色</source>
        <translation>Случайная палитра</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>种子  %1</source>
        <translation>Зерно  %1</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Случайно</translation>
    </message>
    <message>
        <source>照片</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>上传照片</source>
        <translation>Загрузить фото</translation>
    </message>
    <message>
        <source>已选择照片 · 点击更换</source>
        <translation>Фото выбрано · нажмите, чтобы сменить</translation>
    </message>
    <message>
        <source>模糊程度</source>
        <translation>Степень размытия</translation>
    </message>
    <message>
        <source>轻度</source>
        <translation>Слабое</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Сильное</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Своё</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>内边距</source>
        <translation>Отступ</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Углы</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>选择背景照片</source>
        <translation>Выберите фото для фона</translation>
    </message>
    <message>
        <source>选择模糊背景图片</source>
        <translation>Выберите изображение для размытия</translation>
    </message>
    <message>
        <source>无背景</source>
        <translation>Без фона</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Отступ</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Другие настройки</translation>
    </message>
    <message>
        <source>自己</source>
        <translation>Само</translation>
    </message>
    <message>
        <source>用这张图自己（模糊后）当背景</source>
        <translation>Использовать само изображение (размытое) как фон</translation>
    </message>
    <message>
        <source>系统壁纸</source>
        <translation>Обои</translation>
    </message>
    <message>
        <source>把当前桌面壁纸作为背景</source>
        <translation>Использовать текущие обои рабочего стола как фон</translation>
    </message>
    <message>
        <source>我的照片</source>
        <translation>Моё фото</translation>
    </message>
    <message>
        <source>点击更换照片</source>
        <translation>Нажмите, чтобы сменить фото</translation>
    </message>
    <message>
        <source>选择一张自己的照片作为背景</source>
        <translation>Выберите собственное фото для фона</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Ш</translation>
    </message>
    <message>
        <source>高</source>
        <translation>В</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::BusyCard</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Копировать ссылку</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Задать пароль</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::CaptureOverlay</name>
    <message>
        <source>此功能尚未开放</source>
        <translation>Эта функция пока недоступна</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Эта версия не включает распознавание текста</translation>
    </message>
    <message>
        <source>%1 收在这里，点箭头展开，还可自行配置</source>
        <translation>%1 спрятаны здесь: нажмите на стрелку, чтобы развернуть, или настройте панель сами</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先框选要拼接的区域</source>
        <translation>Сначала выделите область для склейки</translation>
    </message>
    <message>
        <source>选区太小，长截图需要一块足够大的区域</source>
        <translation>Выделение слишком маленькое: для снимка с прокруткой нужна область побольше</translation>
    </message>
    <message>
        <source>没有拼出内容：滚动页面后再试</source>
        <translation>Ничего не склеено: прокрутите страницу и попробуйте снова</translation>
    </message>
    <message>
        <source>请先拖拽选定识别区域</source>
        <translation>Сначала выделите мышью область для распознавания</translation>
    </message>
    <message>
        <source>正在识别...</source>
        <translation>Распознавание...</translation>
    </message>
    <message>
        <source>文字识别失败，请重试</source>
        <translation>Не удалось распознать текст. Попробуйте ещё раз</translation>
    </message>
    <message>
        <source>未识别到文字，请重试</source>
        <translation>Текст не распознан. Попробуйте ещё раз</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Выделенный текст скопирован</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Весь текст скопирован</translation>
    </message>
    <message>
        <source>Shift 切换 · C 复制</source>
        <translation>Shift — формат · C — копировать</translation>
    </message>
    <message>
        <source>文字太长，只保留前 %1 个字符</source>
        <translation>Текст слишком длинный: сохранено только начало (символов: %1)</translation>
    </message>
    <message>
        <source>Shift + 拖拽</source>
        <translation>Shift + перетаскивание</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Колесо</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Перетаскивание</translation>
    </message>
    <message>
        <source>Shift + 滚轮</source>
        <translation>Shift + колесо</translation>
    </message>
    <message>
        <source>调整粗细</source>
        <translation>Изменить толщину</translation>
    </message>
    <message>
        <source>保持正方形</source>
        <translation>Сохранять квадрат</translation>
    </message>
    <message>
        <source>保持正圆</source>
        <translation>Сохранять круг</translation>
    </message>
    <message>
        <source>起点到光标画直线</source>
        <translation>Прямая линия от начала до курсора</translation>
    </message>
    <message>
        <source>框选范围，整块高亮</source>
        <translation>Выделить всю рамку</translation>
    </message>
    <message>
        <source>点击 / 拖动</source>
        <translation>Щелчок / перетаскивание</translation>
    </message>
    <message>
        <source>擦除碰到的标注</source>
        <translation>Стереть затронутые пометки</translation>
    </message>
    <message>
        <source>点击</source>
        <translation>Щелчок</translation>
    </message>
    <message>
        <source>添加序号</source>
        <translation>Добавить номер</translation>
    </message>
    <message>
        <source>给选中的序号输入文字</source>
        <translation>Ввести текст для выбранного номера</translation>
    </message>
    <message>
        <source>调整字号</source>
        <translation>Изменить размер шрифта</translation>
    </message>
    <message>
        <source>框选要打码的区域</source>
        <translation>Выделите область, которую нужно скрыть</translation>
    </message>
    <message>
        <source>调整马赛克 / 模糊强度</source>
        <translation>Изменить силу мозаики / размытия</translation>
    </message>
    <message>
        <source>框选</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>用周围背景覆盖遮住内容</source>
        <translation>Закрыть содержимое окружающим фоном</translation>
    </message>
    <message>
        <source>框选高亮区域，周围压暗</source>
        <translation>Выделите область для подсветки, остальное затемнится</translation>
    </message>
    <message>
        <source>正方形 / 正圆</source>
        <translation>Квадрат / круг</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Ввести текст</translation>
    </message>
    <message>
        <source>在属性栏输入后立即出现水印</source>
        <translation>Водяной знак появляется сразу при вводе в панели свойств</translation>
    </message>
    <message>
        <source>点击时间块</source>
        <translation>Щелчок по блоку времени</translation>
    </message>
    <message>
        <source>插入当前时间（退格整块删除）</source>
        <translation>Вставить текущее время (Backspace удаляет блок целиком)</translation>
    </message>
    <message>
        <source>调整透明度</source>
        <translation>Изменить непрозрачность</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Изменить размер</translation>
    </message>
    <message>
        <source>框选要放大的区域</source>
        <translation>Выделите область для увеличения</translation>
    </message>
    <message>
        <source>调整放大倍数</source>
        <translation>Изменить увеличение</translation>
    </message>
    <message>
        <source>添加文字</source>
        <translation>Добавить текст</translation>
    </message>
    <message>
        <source>取消截图</source>
        <translation>Отменить снимок</translation>
    </message>
    <message>
        <source>快速复制</source>
        <translation>Быстрое копирование</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Выбрать весь экран</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Копировать выделение</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Сохранить снимок</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>上一个历史截图</source>
        <translation>Предыдущий снимок из истории</translation>
    </message>
    <message>
        <source>下一个历史截图</source>
        <translation>Следующий снимок из истории</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Быстрая запись</translation>
    </message>
    <message>
        <source>光标 / 点击 / 按键录进画面，录完弹出保存框</source>
        <translation>Курсор, щелчки и клавиши записываются в видео; затем откроется окно сохранения</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Запись GIF</translation>
    </message>
    <message>
        <source>同上，录完自动转成动图</source>
        <translation>То же, в конце преобразуется в анимированный GIF</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Запись и правка</translation>
    </message>
    <message>
        <source>光标 / 按键不烧录进画面，录完进编辑页加特效</source>
        <translation>Курсор и клавиши хранятся отдельно; эффекты добавляются потом в редакторе</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Весь экран</translation>
    </message>
    <message>
        <source>调整录制范围</source>
        <translation>Изменить область записи</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>取消录屏</source>
        <translation>Отменить запись</translation>
    </message>
    <message>
        <source>拖拽文字</source>
        <translation>Проведите по тексту</translation>
    </message>
    <message>
        <source>像文本一样选中（可跨行）</source>
        <translation>Выделение как в тексте (через строки)</translation>
    </message>
    <message>
        <source>点击文字</source>
        <translation>Щелчок по тексту</translation>
    </message>
    <message>
        <source>选中整行（Ctrl / Shift 多选）</source>
        <translation>Выделить всю строку (Ctrl / Shift — несколько)</translation>
    </message>
    <message>
        <source>复制所选文字（没选 = 全部）</source>
        <translation>Копировать выделенный текст (ничего не выделено = весь)</translation>
    </message>
    <message>
        <source>关闭文字识别</source>
        <translation>Закрыть распознавание текста</translation>
    </message>
    <message>
        <source>滚动页面开始拼接</source>
        <translation>Прокрутите страницу, чтобы начать склейку</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorAlphaBar</name>
    <message>
        <source>透明度</source>
        <translation>Непрозрачность</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorBoard</name>
    <message>
        <source>十六进制颜色值（例如 F93442）</source>
        <translation>Шестнадцатеричное значение цвета (например, F93442)</translation>
    </message>
    <message>
        <source>色板</source>
        <translation>Палитра</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）</source>
        <translation>Вернуть 10 стандартных цветов (отменяет добавление, удаление и изменение порядка)</translation>
    </message>
    <message>
        <source>色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序</source>
        <translation>Палитра пуста: нажмите «＋», чтобы добавить текущий цвет, или «Сбросить», чтобы вернуть стандартные. Перетащите цвет, чтобы изменить порядок</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorChipRow</name>
    <message>
        <source>把当前颜色加进色板</source>
        <translation>Добавить текущий цвет в палитру</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ColorPreview</name>
    <message>
        <source>左：原来的颜色&#x3000;右：现在的颜色</source>
        <translation>Слева: исходный цвет   Справа: новый цвет</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditCanvas</name>
    <message>
        <source>裁切区域无效</source>
        <translation>Недопустимая область обрезки</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Обрезано</translation>
    </message>
    <message>
        <source>本版本不含文字识别组件</source>
        <translation>Эта версия не включает распознавание текста</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditHomeWindow</name>
    <message>
        <source>图片编辑</source>
        <translation>Редактор изображений</translation>
    </message>
    <message>
        <source>选一张图片开始：加背景、裁剪、拼接、标注，一次完成。</source>
        <translation>Выберите изображение: добавьте фон, обрежьте, склейте и сделайте пометки — всё в одном месте.</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Выбрать изображение</translation>
    </message>
    <message>
        <source>从剪贴板打开</source>
        <translation>Открыть из буфера обмена</translation>
    </message>
    <message>
        <source>最近的截图</source>
        <translation>Недавние снимки</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>Показать все</translation>
    </message>
    <message>
        <source>还没有截图历史。截一张图，它就会出现在这里。</source>
        <translation>История снимков пока пуста. Сделайте снимок, и он появится здесь.</translation>
    </message>
    <message>
        <source>查看全部（%1）</source>
        <translation>Показать все (%1)</translation>
    </message>
    <message>
        <source>%1（图像缺失）</source>
        <translation>%1 (изображение отсутствует)</translation>
    </message>
    <message>
        <source>选择要编辑的图片</source>
        <translation>Выберите изображение для редактирования</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Не удалось открыть %1: %2</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>В буфере обмена нет изображения</translation>
    </message>
    <message>
        <source>删除这条历史</source>
        <translation>Удалить эту запись</translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="vanished">Удалить</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Удалить из истории</translation>
    </message>
    <message>
        <source>删除这张截图吗？此操作无法撤销。</source>
        <translation type="vanished">Удалить этот снимок? Это действие нельзя отменить.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EditWindow</name>
    <message>
        <source>编辑</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Обрезка</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>拼接</source>
        <translation>Склейка</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Редактор изображений</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Показать боковую панель</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Скрыть боковую панель</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>留在拼接</source>
        <translation>Остаться в склейке</translation>
    </message>
    <message>
        <source>先合并成一张图片</source>
        <translation>Сначала объединить в одно изображение</translation>
    </message>
    <message>
        <source>裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图的位置和大小了。</source>
        <translation>Для обрезки и поворота склеенные изображения нужно сначала объединить в одно; промежутки между ними станут прозрачными. После объединения изображения уже нельзя будет перемещать и масштабировать по отдельности.</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Переместить</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>标注数据已损坏，只打开了图片</source>
        <translation>Данные пометок повреждены; открыто только изображение</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Импортировать изображения</translation>
    </message>
    <message>
        <source>没有可以输出的图片</source>
        <translation>Нет изображения для экспорта</translation>
    </message>
    <message>
        <source>图片太大，无法输出：请缩小拼接的图片或裁剪后再试</source>
        <translation>Изображение слишком большое для экспорта: уменьшите склеенные изображения или обрежьте и повторите попытку</translation>
    </message>
    <message>
        <source>图片渲染失败，没有输出</source>
        <translation>Не удалось отрисовать изображение; ничего не экспортировано</translation>
    </message>
    <message>
        <source>自由</source>
        <translation>Свободно</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Исходные</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Пометки</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>选择一个工具后，在这里调整它的样式。</source>
        <translation>Выберите инструмент, чтобы настроить здесь его стиль.</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Пропорции</translation>
    </message>
    <message>
        <source>旋转与翻转</source>
        <translation>Поворот и отражение</translation>
    </message>
    <message>
        <source>向左旋转 90°</source>
        <translation>Повернуть влево на 90°</translation>
    </message>
    <message>
        <source>旋转图片</source>
        <translation>Поворот изображения</translation>
    </message>
    <message>
        <source>旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>При повороте фон и пометки сначала объединяются с изображением, после чего их нельзя будет редактировать. Продолжить?</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Отразить по горизонтали</translation>
    </message>
    <message>
        <source>镜像翻转</source>
        <translation>Зеркальное отражение</translation>
    </message>
    <message>
        <source>翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？</source>
        <translation>При отражении фон и пометки сначала объединяются с изображением, после чего их нельзя будет редактировать. Продолжить?</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Выбрать снимок</translation>
    </message>
    <message>
        <source>已插入 %1 张</source>
        <translation>Вставлено: %1</translation>
    </message>
    <message>
        <source>自动吸附</source>
        <translation>Автопривязка</translation>
    </message>
    <message>
        <source>拼合</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。</source>
        <translation>Перетащите изображения сюда или воспользуйтесь кнопками выше; перетаскивайте изображение, чтобы переместить, за углы — чтобы изменить размер, нажмите × справа сверху, чтобы удалить.</translation>
    </message>
    <message>
        <source>图片可以随时回到这里继续调整位置和大小，标注不会跟着动。裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。</source>
        <translation>Сюда можно вернуться в любой момент, чтобы переместить и масштабировать изображения; пометки при этом не двигаются. Перед обрезкой или поворотом нажмите «Объединить», чтобы получить одно изображение; промежутки станут прозрачными.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::EyedropperButton</name>
    <message>
        <source>取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）</source>
        <translation>Пипетка: нажмите здесь, затем щёлкните в любом месте экрана, чтобы взять цвет (Esc — отмена)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::FeedbackDialog</name>
    <message>
        <source>发送反馈</source>
        <translation>Отправить отзыв</translation>
    </message>
    <message>
        <source>告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。</source>
        <translation>Расскажите, что не так или чего вам не хватает. Оставьте адрес почты, и мы ответим вам напрямую.</translation>
    </message>
    <message>
        <source>出了问题</source>
        <translation>Что-то не работает</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Предложение</translation>
    </message>
    <message>
        <source>其它咨询</source>
        <translation>Другой вопрос</translation>
    </message>
    <message>
        <source>发生了什么？你期望的是什么？复现步骤越具体越好。</source>
        <translation>Что произошло? Чего вы ожидали? Чем точнее шаги для воспроизведения, тем лучше.</translation>
    </message>
    <message>
        <source>联系邮箱（可选，用于回复你）</source>
        <translation>Почта для связи (необязательно, для ответа)</translation>
    </message>
    <message>
        <source>添加截图…</source>
        <translation>Добавить снимки…</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图</source>
        <translation>Вставить картинку из буфера</translation>
    </message>
    <message>
        <source>选择截图</source>
        <translation>Выберите снимки</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.webp *.bmp *.gif)</translation>
    </message>
    <message>
        <source>附带环境信息</source>
        <translation>Приложить сведения о системе</translation>
    </message>
    <message>
        <source>附带最近的运行日志（最多 500 KB）</source>
        <translation>Приложить недавний журнал (до 500 КБ)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>最多添加 %1 张截图。</source>
        <translation>Можно добавить не больше %1 снимков.</translation>
    </message>
    <message>
        <source>这张图读不出来：%1</source>
        <translation>Не удаётся прочитать картинку: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片。</source>
        <translation>В буфере обмена нет картинки.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Убрать</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Отправка…</translation>
    </message>
    <message>
        <source>请多写几个字，让我们知道发生了什么。</source>
        <translation>Напишите чуть подробнее, чтобы мы поняли, что произошло.</translation>
    </message>
    <message>
        <source>邮箱格式不对（可以留空）。</source>
        <translation>Неверный адрес почты (поле можно оставить пустым).</translation>
    </message>
    <message>
        <source>反馈服务暂时不可用。</source>
        <translation>Сервис отзывов сейчас недоступен.</translation>
    </message>
    <message>
        <source>网络出错了，内容还在，可以再试一次。</source>
        <translation>Ошибка сети. Текст сохранён, можно попробовать ещё раз.</translation>
    </message>
    <message>
        <source>最近发得有点频繁，请稍后再试（内容还在）。</source>
        <translation>Слишком много отправок подряд. Попробуйте позже (текст сохранён).</translation>
    </message>
    <message>
        <source>发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。</source>
        <translation>Не удалось отправить (%1). Текст сохранён: попробуйте ещё раз или напишите на %2.</translation>
    </message>
    <message>
        <source>已收到，谢谢！反馈编号 %1。</source>
        <translation>Получено, спасибо! Номер отзыва %1.</translation>
    </message>
    <message>
        <source>
有 %1 个附件没传上去，文字内容已完整收到。</source>
        <translation>
Не загружено вложений: %1. Текст получен полностью.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryUploadsCard</name>
    <message>
        <source>分享记录 · %1</source>
        <translation>Ссылки · %1</translation>
    </message>
    <message>
        <source>收起更早的记录</source>
        <translation>Скрыть более ранние</translation>
    </message>
    <message>
        <source>显示更早的 %1 条</source>
        <translation>Показать более ранние (%1)</translation>
    </message>
    <message>
        <source>已封禁</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>复核中</source>
        <translation>На проверке</translation>
    </message>
    <message>
        <source>已从云端删除</source>
        <translation>Удалено из облака</translation>
    </message>
    <message>
        <source>已作废</source>
        <translation>Отозвано</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Истекло</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Действует</translation>
    </message>
    <message>
        <source>点击复制链接</source>
        <translation>Нажмите, чтобы скопировать ссылку</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Бессрочно</translation>
    </message>
    <message>
        <source>%1 过期</source>
        <translation>Истекло %1</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>Истекает %1</translation>
    </message>
    <message>
        <source>有密码</source>
        <translation>С паролем</translation>
    </message>
    <message>
        <source>被举报</source>
        <translation>Есть жалоба</translation>
    </message>
    <message>
        <source>重命名云端文件…</source>
        <translation>Переименовать файл в облаке…</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Копировать ссылку</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Ещё</translation>
    </message>
    <message>
        <source>已复制 ✓</source>
        <translation>Скопировано ✓</translation>
    </message>
    <message>
        <source>重命名云端文件</source>
        <translation>Переименовать файл в облаке</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>链接设置…</source>
        <translation>Настройки ссылки…</translation>
    </message>
    <message>
        <source>作废链接…</source>
        <translation>Отозвать ссылку…</translation>
    </message>
    <message>
        <source>作废链接</source>
        <translation>Отозвать ссылку</translation>
    </message>
    <message>
        <source>作废这条链接？访客将无法再打开，云端文件仍保留。</source>
        <translation>Отозвать эту ссылку? Посетители больше не смогут её открыть, файл в облаке сохранится.</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Отозвать</translation>
    </message>
    <message>
        <source>从云端删除…</source>
        <translation>Удалить из облака…</translation>
    </message>
    <message>
        <source>从云端删除</source>
        <translation>Удалить из облака</translation>
    </message>
    <message>
        <source>从云端删除这个文件？链接会立即失效，本机历史记录仍保留。</source>
        <translation>Удалить этот файл из облака? Ссылка сразу перестанет работать, запись в истории на этом компьютере сохранится.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Убрать запись</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HistoryWindow</name>
    <message>
        <source>截图历史</source>
        <translation>История снимков</translation>
    </message>
    <message>
        <source>显示侧栏</source>
        <translation>Показать боковую панель</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>缩略图大小</source>
        <translation>Размер миниатюр</translation>
    </message>
    <message>
        <source>排列方式</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>最新在前</source>
        <translation>Сначала новые</translation>
    </message>
    <message>
        <source>搜索：文字、#标签、app:应用</source>
        <translation>Поиск: текст, #метка, app:приложение</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>等高行</source>
        <translation>Ряды</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>最早在前</source>
        <translation>Сначала старые</translation>
    </message>
    <message>
        <source>占用 %1</source>
        <translation>Занято %1</translation>
    </message>
    <message>
        <source>不到 1 MB</source>
        <translation>менее 1 МБ</translation>
    </message>
    <message>
        <source>文字索引 %1 / %2</source>
        <translation>Текст проиндексирован: %1 / %2</translation>
    </message>
    <message>
        <source>还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。
也可以把图片拖进来导入。</source>
        <translation>Истории пока нет. Снимки, записи и инструкции появятся здесь, как только вы их создадите.
Можно также перетащить сюда изображения, чтобы импортировать их.</translation>
    </message>
    <message>
        <source>没有符合条件的记录。</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message>
        <source>%1 张</source>
        <translation>Элементов: %1</translation>
    </message>
    <message>
        <source>%1 / %2 张</source>
        <translation>Элементов: %1 / %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>删除截图历史</source>
        <translation type="vanished">Удалить из истории</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>Не удалось записать: %1</translation>
    </message>
    <message>
        <source>收起侧栏</source>
        <translation>Скрыть боковую панель</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>已上传</source>
        <translation>Загружено</translation>
    </message>
    <message>
        <source>未上传</source>
        <translation>Не загружено</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Инструкция</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Последние 7 дней</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Последние 30 дней</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Метки</translation>
    </message>
    <message>
        <source>重命名标签…</source>
        <translation>Переименовать метку…</translation>
    </message>
    <message>
        <source>重命名标签</source>
        <translation>Переименовать метку</translation>
    </message>
    <message>
        <source>把标签「%1」改名为（改成已有的标签名 = 合并）：</source>
        <translation>Новое имя для метки «%1» (имя существующей метки объединит их):</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Удалить метку</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>从所有截图上移除标签「%1」吗？

截图本身不会被删除。</source>
        <translation>Удалить метку «%1» со всех элементов?

Сами элементы не удаляются.</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>%1 · %2 张</source>
        <translation>%1 · элементов: %2</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>加标签</source>
        <translation>Добавить метку</translation>
    </message>
    <message>
        <source>分享</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Добавить метку</translation>
    </message>
    <message>
        <source>给选中的 %1 张截图添加标签：</source>
        <translation>Метка для выбранных элементов (%1):</translation>
    </message>
    <message>
        <source>已选 %1 项</source>
        <translation>Выбрано: %1</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Убрать из избранного</translation>
    </message>
    <message>
        <source>返回网格（Esc）</source>
        <translation>Назад к сетке (Esc)</translation>
    </message>
    <message>
        <source>下载（另存为…）</source>
        <translation>Скачать (Сохранить как…)</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>上一张（←）</source>
        <translation>Назад (←)</translation>
    </message>
    <message>
        <source>下一张（→）</source>
        <translation>Вперёд (→)</translation>
    </message>
    <message>
        <source>信息面板</source>
        <translation>Панель сведений</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>拖拽</source>
        <translation>Перетащить</translation>
    </message>
    <message>
        <source>按住拖到其它应用或文件管理器里</source>
        <translation>Перетащите в другое приложение или файловый менеджер</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>分享…</source>
        <translation>Поделиться…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Копировать изображение</translation>
    </message>
    <message>
        <source>上传到云并复制链接</source>
        <translation>Загрузить в облако и скопировать ссылку</translation>
    </message>
    <message>
        <source>添加备注（可用于搜索）</source>
        <translation>Добавить заметку (участвует в поиске)</translation>
    </message>
    <message>
        <source>＋ 添加标签</source>
        <translation>+ Добавить метку</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>图中文字</source>
        <translation>Текст на изображении</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Копировать текст</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Текст не распознан</translation>
    </message>
    <message>
        <source>识别失败</source>
        <translation>Ошибка распознавания</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>在视频编辑页中打开</source>
        <translation>Открыть в видеоредакторе</translation>
    </message>
    <message>
        <source>在指南编辑页中打开</source>
        <translation>Открыть в редакторе инструкций</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。</source>
        <translation type="vanished">Инструкции и проекты записи будут удалены безвозвратно; сохранённые вами файлы видео / GIF не удаляются.</translation>
    </message>
    <message>
        <source>只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。</source>
        <translation type="vanished">Удаляются только запись истории и миниатюра, сами файлы видео / GIF остаются.</translation>
    </message>
    <message>
        <source>原图和缩略图会一并删除，无法恢复。</source>
        <translation type="vanished">Исходное изображение и миниатюра будут удалены безвозвратно.</translation>
    </message>
    <message>
        <source>确定删除这条截图历史吗？</source>
        <translation type="vanished">Удалить эту запись из истории снимков?</translation>
    </message>
    <message>
        <source>确定删除选中的 %1 条截图历史吗？</source>
        <translation type="vanished">Удалить выбранные записи из истории снимков (%1)?</translation>
    </message>
    <message>
        <source>上传到云并复制链接（内容没变就直接复制已有链接）</source>
        <translation>Загрузить в облако и скопировать ссылку (если содержимое не менялось, копируется прежняя ссылка)</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Шаги</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>Шагов: %1</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>%1 个字符</source>
        <translation>Символов: %1</translation>
    </message>
    <message>
        <source>正在识别…</source>
        <translation>Распознавание…</translation>
    </message>
    <message>
        <source>图像缺失</source>
        <translation>Изображение отсутствует</translation>
    </message>
    <message>
        <source>%1：图片太大（%2 × %3 像素）</source>
        <translation>%1: изображение слишком большое (%2 × %3 пикселей)</translation>
    </message>
    <message>
        <source>%1：图片不完整，文件可能被截断</source>
        <translation>%1: изображение неполное, файл может быть обрезан</translation>
    </message>
    <message>
        <source>没有导入的图片</source>
        <translation>Не импортированные изображения</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Показать в папке</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Отменить</translation>
    </message>
    <message numerus="yes">
        <source>已将 %n 条记录移到废纸篓</source>
        <translation>
            <numerusform>%n запись перемещена в корзину</numerusform>
            <numerusform>%n записи перемещены в корзину</numerusform>
            <numerusform>%n записей перемещено в корзину</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kivrel::ui::HotkeyEdit</name>
    <message>
        <source>请按下新的快捷键…</source>
        <translation>Нажмите новое сочетание клавиш…</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Не задано</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ImageFiles</name>
    <message>
        <source>文件不存在</source>
        <translation>файл не существует</translation>
    </message>
    <message>
        <source>不是图片文件</source>
        <translation>это не файл изображения</translation>
    </message>
    <message>
        <source>图片太大，无法编辑</source>
        <translation>изображение слишком большое для редактирования</translation>
    </message>
    <message>
        <source>无法读取图片，文件可能已损坏</source>
        <translation>не удалось прочитать изображение; возможно, файл повреждён</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.webp *.gif)</translation>
    </message>
    <message>
        <source>有 %1 个文件不是可以编辑的图片，已跳过</source>
        <translation>Пропущено файлов, которые не являются редактируемыми изображениями: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::LongCaptureToolbar</name>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::MediaPreview</name>
    <message>
        <source>播放</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>视频文件缺失</source>
        <translation>Видеофайл отсутствует</translation>
    </message>
    <message>
        <source>无法读取这个视频</source>
        <translation>Не удалось прочитать это видео</translation>
    </message>
    <message>
        <source>GIF 文件缺失</source>
        <translation>Файл GIF отсутствует</translation>
    </message>
    <message>
        <source>无法读取这个 GIF</source>
        <translation>Не удалось прочитать этот GIF</translation>
    </message>
    <message>
        <source>操作指南缺失或已损坏</source>
        <translation>Инструкция отсутствует или повреждена</translation>
    </message>
    <message>
        <source>（未命名）</source>
        <translation>(Без названия)</translation>
    </message>
    <message>
        <source>这份操作指南里还没有可见的步骤</source>
        <translation>В этой инструкции пока нет видимых шагов</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::OcrPanel</name>
    <message>
        <source>文字识别</source>
        <translation>Распознавание текста</translation>
    </message>
    <message>
        <source>关闭文字识别（Esc）</source>
        <translation>Закрыть распознавание текста (Esc)</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Строк: %1</translation>
    </message>
    <message>
        <source>复制所选（%1 行）</source>
        <translation>Копировать выбранные строки (%1)</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Копировать всё</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::PinWindow</name>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>打开标注工具…</source>
        <translation>Открыть в инструментах пометок…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Копировать изображение</translation>
    </message>
    <message>
        <source>上传到云</source>
        <translation>Загрузить в облако</translation>
    </message>
    <message>
        <source>提取文字</source>
        <translation>Извлечь текст</translation>
    </message>
    <message>
        <source>复制所选文字</source>
        <translation>Копировать выделенный текст</translation>
    </message>
    <message>
        <source>退出文字选择</source>
        <translation>Выйти из выделения текста</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>解除锁定</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Скруглённые углы</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>点击穿透</source>
        <translation>Сквозные щелчки</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Распознавание текста…</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>Не удалось распознать текст</translation>
    </message>
    <message>
        <source>没有识别到文字</source>
        <translation>Текст не найден</translation>
    </message>
    <message>
        <source>拖动选取文字 · %1 复制 · Esc 退出</source>
        <translation>Выделите текст мышью · %1 — копировать · Esc — выход</translation>
    </message>
    <message>
        <source>已复制所选文字</source>
        <translation>Выделенный текст скопирован</translation>
    </message>
    <message>
        <source>已复制全部文字</source>
        <translation>Весь текст скопирован</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Системный звук</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Эффект щелчка</translation>
    </message>
    <message>
        <source>按键效果</source>
        <translation>Показ клавиш</translation>
    </message>
    <message>
        <source>录制并编辑</source>
        <translation>Запись и правка</translation>
    </message>
    <message>
        <source>录制 GIF</source>
        <translation>Запись GIF</translation>
    </message>
    <message>
        <source>快速录制</source>
        <translation>Быстрая запись</translation>
    </message>
    <message>
        <source>无摄像头</source>
        <translation>Нет камеры</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Камера не найдена</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::RecordToolbar</name>
    <message>
        <source>结束录制并保存？</source>
        <translation>Остановить запись и сохранить?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>丢弃当前录制内容，重新开始？</source>
        <translation>Удалить текущую запись и начать заново?</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>Начать заново</translation>
    </message>
    <message>
        <source>删除本次录制？无法恢复。</source>
        <translation>Удалить эту запись? Восстановить её будет нельзя.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Начать запись</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Быстро</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>静音麦克风</source>
        <translation>Выключить микрофон</translation>
    </message>
    <message>
        <source>本次录制没有麦克风</source>
        <translation>В этой записи нет микрофона</translation>
    </message>
    <message>
        <source>打开麦克风</source>
        <translation>Включить микрофон</translation>
    </message>
    <message>
        <source>系统音频</source>
        <translation>Системный звук</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::SettingsWindow</name>
    <message>
        <source>官网</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>帮助与常见问题</source>
        <translation>Справка и вопросы</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>服务条款</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Не удалось открыть страницу</translation>
    </message>
    <message>
        <source>已复制 %1</source>
        <translation>Скопировано: %1</translation>
    </message>
    <message>
        <source>反馈邮箱</source>
        <translation>Почта поддержки</translation>
    </message>
    <message>
        <source>发送反馈…</source>
        <translation>Отправить отзыв…</translation>
    </message>
    <message>
        <source>意见与问题</source>
        <translation>Отзывы и проблемы</translation>
    </message>
    <message>
        <source>写下问题或建议，可附截图；留邮箱我们会回复</source>
        <translation>Опишите проблему или идею, можно приложить снимки; оставьте адрес почты, и мы ответим</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Обновление программы</translation>
    </message>
    <message>
        <source>当前版本 v%1</source>
        <translation>Текущая версия v%1</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>Автоматически проверять обновления</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>显示像素放大镜</source>
        <translation>Показывать пиксельную лупу</translation>
    </message>
    <message>
        <source>显示取色面板</source>
        <translation>Показывать панель цвета</translation>
    </message>
    <message>
        <source>Shift 切换格式，C 复制。</source>
        <translation>Shift переключает формат, C копирует.</translation>
    </message>
    <message>
        <source>取色格式</source>
        <translation>Формат цвета</translation>
    </message>
    <message>
        <source>自动识别窗口</source>
        <translation>Автоматически находить окна</translation>
    </message>
    <message>
        <source>悬停即框住窗口，点一下采纳。</source>
        <translation>Наведите курсор, чтобы выделить окно, щёлкните, чтобы выбрать его.</translation>
    </message>
    <message>
        <source>去授权</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>识别窗口里的按钮 / 输入框</source>
        <translation>Находить кнопки / поля внутри окон</translation>
    </message>
    <message>
        <source>需要打开桌面的辅助功能（AT-SPI）。</source>
        <translation>Нужны включённые специальные возможности рабочего стола (AT-SPI).</translation>
    </message>
    <message>
        <source>截图中包含鼠标指针</source>
        <translation>Включать указатель мыши в снимки</translation>
    </message>
    <message>
        <source>显示操作提示</source>
        <translation>Показывать подсказки</translation>
    </message>
    <message>
        <source>工具条显示文字</source>
        <translation>Подписи на панели инструментов</translation>
    </message>
    <message>
        <source>记录截图历史</source>
        <translation>Вести историю снимков</translation>
    </message>
    <message>
        <source>截图时按 , 和 . 翻看。</source>
        <translation>Во время съёмки нажимайте , и ., чтобы листать назад.</translation>
    </message>
    <message>
        <source>记录截图所在网页的网址</source>
        <translation>Запоминать адрес снятой веб-страницы</translation>
    </message>
    <message>
        <source>需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。</source>
        <translation>Нужны специальные возможности (AT-SPI); работает с Chromium и Firefox.</translation>
    </message>
    <message>
        <source>给截图历史建立文字索引</source>
        <translation>Индексировать текст в истории снимков</translation>
    </message>
    <message>
        <source>识别历史截图里的文字，支持搜索。</source>
        <translation>Распознаёт текст в прошлых снимках, чтобы по нему можно было искать.</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 дней</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 дней</translation>
    </message>
    <message>
        <source>1 年</source>
        <translation>1 год</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Бессрочно</translation>
    </message>
    <message>
        <source>历史保留时间</source>
        <translation>Хранить историю</translation>
    </message>
    <message>
        <source>收藏和带标签的不清理。</source>
        <translation>Избранное и снимки с метками не удаляются.</translation>
    </message>
    <message>
        <source>不限制</source>
        <translation>Без ограничений</translation>
    </message>
    <message>
        <source>历史容量上限</source>
        <translation>Предельный размер истории</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Снимок экрана</translation>
    </message>
    <message>
        <source>智能识别</source>
        <translation>Умное распознавание</translation>
    </message>
    <message>
        <source>放大镜与取色</source>
        <translation>Лупа и пипетка</translation>
    </message>
    <message>
        <source>截图与历史</source>
        <translation>Снимки и история</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Запись экрана</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后需重启。</source>
        <translation>Нужно для снимков и записи; после выдачи разрешения перезапустите программу.</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>требуется сеанс X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Специальные возможности</translation>
    </message>
    <message>
        <source>识别窗口内的按钮（可选）。</source>
        <translation>Распознаёт кнопки внутри окон (необязательно).</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>требуется служба специальных возможностей рабочего стола (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Мониторинг ввода</translation>
    </message>
    <message>
        <source>录屏时记录鼠标和按键（可选）。</source>
        <translation>Записывает мышь и клавиши во время записи (необязательно).</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>录入麦克风声音（可选）。</source>
        <translation>Записывает звук микрофона (необязательно).</translation>
    </message>
    <message>
        <source>需要可用的录音设备</source>
        <translation>требуется работающее устройство записи звука</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>画中画摄像头（可选）。</source>
        <translation>Камера «картинка в картинке» (необязательно).</translation>
    </message>
    <message>
        <source>需要能读写 /dev/video* 设备（video 组）</source>
        <translation>требуется доступ на чтение и запись к /dev/video* (группа video)</translation>
    </message>
    <message>
        <source>一键开启全部</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Системные разрешения</translation>
    </message>
    <message>
        <source>已授权</source>
        <translation>Разрешено</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Не разрешено</translation>
    </message>
    <message>
        <source>未授权：%1</source>
        <translation>Не разрешено: %1</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>已全部授权</source>
        <translation>Всё разрешено</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>日</source>
        <translation>День</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>День недели</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Секунда</translation>
    </message>
    <message>
        <source>上午 / 下午</source>
        <translation>AM / PM</translation>
    </message>
    <message>
        <source>窗口标题</source>
        <translation>Заголовок окна</translation>
    </message>
    <message>
        <source>应用名</source>
        <translation>Имя приложения</translation>
    </message>
    <message>
        <source>随机字符</source>
        <translation>Случайные символы</translation>
    </message>
    <message>
        <source>自增序号</source>
        <translation>Счётчик</translation>
    </message>
    <message>
        <source>未指定：每次保存时询问位置</source>
        <translation>Не задано: спрашивать место при каждом сохранении</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Место сохранения</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Выберите папку для сохранения</translation>
    </message>
    <message>
        <source>直接保存到上面的位置</source>
        <translation>Сохранять сразу в указанную выше папку</translation>
    </message>
    <message>
        <source>需先指定文件夹；关闭后每次询问位置。</source>
        <translation>Нужна папка; если выключено, место спрашивается каждый раз.</translation>
    </message>
    <message>
        <source>插入变量</source>
        <translation>Вставить переменную</translation>
    </message>
    <message>
        <source>文件名格式</source>
        <translation>Формат имени файла</translation>
    </message>
    <message>
        <source>点「插入变量」添加。</source>
        <translation>Добавляйте части через «Вставить переменную».</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <source>文件名使用 UTC 时间</source>
        <translation>Время UTC в именах файлов</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图文件名加 @2x</source>
        <translation>Добавлять @2x к именам снимков HiDPI (2×)</translation>
    </message>
    <message>
        <source>图片格式</source>
        <translation>Формат изображения</translation>
    </message>
    <message>
        <source>HiDPI (2×) 截图缩放到 1x</source>
        <translation>Масштабировать снимки HiDPI (2×) до 1x</translation>
    </message>
    <message>
        <source>给截图加 1px 边框</source>
        <translation>Добавлять к снимкам рамку 1 px</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Только изображение</translation>
    </message>
    <message>
        <source>图像 + 文件</source>
        <translation>Изображение + файл</translation>
    </message>
    <message>
        <source>仅文件</source>
        <translation>Только файл</translation>
    </message>
    <message>
        <source>复制到剪贴板的形式</source>
        <translation>Что копируется в буфер обмена</translation>
    </message>
    <message>
        <source>带文件适合粘贴到聊天 / 文件管理器。</source>
        <translation>С файлом удобно вставлять в чаты и файловый менеджер.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>文件命名</source>
        <translation>Имена файлов</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>请填写完整路径（以 / 或 ~ 开头）。</source>
        <translation>Введите полный путь (начиная с / или ~).</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>Такой папки нет.</translation>
    </message>
    <message>
        <source>无法写入这个文件夹。</source>
        <translation>В эту папку нельзя записывать.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>示例窗口</source>
        <translation>Пример окна</translation>
    </message>
    <message>
        <source>示例应用</source>
        <translation>Пример приложения</translation>
    </message>
    <message>
        <source>框选区域并标注。</source>
        <translation>Выделить область и сделать пометки.</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Снимок с прокруткой</translation>
    </message>
    <message>
        <source>框选后自动滚动拼接。</source>
        <translation>Выделить область, затем автоматически прокрутить и склеить.</translation>
    </message>
    <message>
        <source>录屏</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>开始 / 停止录屏。</source>
        <translation>Начать / остановить запись экрана.</translation>
    </message>
    <message>
        <source>录制指南</source>
        <translation>Записать инструкцию</translation>
    </message>
    <message>
        <source>开始 / 结束录制指南。</source>
        <translation>Начать / завершить запись пошаговой инструкции.</translation>
    </message>
    <message>
        <source>贴图剪贴板</source>
        <translation>Закрепить буфер обмена</translation>
    </message>
    <message>
        <source>贴剪贴板里的图片。</source>
        <translation>Закрепить изображение из буфера обмена.</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>История снимков</translation>
    </message>
    <message>
        <source>打开截图历史。</source>
        <translation>Открыть историю снимков.</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Редактор изображений</translation>
    </message>
    <message>
        <source>打开图片编辑。</source>
        <translation>Открыть редактор изображений.</translation>
    </message>
    <message>
        <source>文字识别</source>
        <translation>Распознавание текста</translation>
    </message>
    <message>
        <source>框选后自动识别文字。</source>
        <translation>Выделить область и распознать текст.</translation>
    </message>
    <message>
        <source>停止录屏（可选）</source>
        <translation>Остановить запись (необязательно)</translation>
    </message>
    <message>
        <source>可选，通常再按「录屏」键即可停止。</source>
        <translation>Необязательно: обычно запись останавливает повторное нажатие клавиши записи.</translation>
    </message>
    <message>
        <source>登录时自动启动</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>登录后在托盘运行。</source>
        <translation>Работает в системном трее после входа.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>向上滚 = 变大</source>
        <translation>Прокрутка вверх = крупнее</translation>
    </message>
    <message>
        <source>向下滚 = 变大</source>
        <translation>Прокрутка вниз = крупнее</translation>
    </message>
    <message>
        <source>滚轮缩放方向</source>
        <translation>Направление масштабирования колесом</translation>
    </message>
    <message>
        <source>缩放、调粗细 / 字号都按这个方向</source>
        <translation>Масштаб, толщина линий и размер шрифта следуют этому направлению</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Разрешения</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>外观与语言</source>
        <translation>Оформление и язык</translation>
    </message>
    <message>
        <source>设置失败：%1</source>
        <translation>Не удалось изменить: %1</translation>
    </message>
    <message>
        <source>贴图初始透明度</source>
        <translation>Начальная непрозрачность закреплённых снимков</translation>
    </message>
    <message>
        <source>Ctrl + 滚轮可随时调整。</source>
        <translation>Ctrl + колесо меняет её в любой момент.</translation>
    </message>
    <message>
        <source>新贴图默认点击穿透</source>
        <translation>Новые закреплённые снимки пропускают щелчки</translation>
    </message>
    <message>
        <source>可在托盘图标里取消穿透。</source>
        <translation>Отключить можно через значок в трее.</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепление</translation>
    </message>
    <message>
        <source>录制系统声音</source>
        <translation>Записывать системный звук</translation>
    </message>
    <message>
        <source>录屏面板里的默认值。</source>
        <translation>Значение по умолчанию в панели записи.</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Эффект щелчка</translation>
    </message>
    <message>
        <source>点击处显示涟漪。</source>
        <translation>Показывает круги в месте щелчка.</translation>
    </message>
    <message>
        <source>按键提示</source>
        <translation>Показ клавиш</translation>
    </message>
    <message>
        <source>显示按下的键。</source>
        <translation>Показывает нажатые клавиши.</translation>
    </message>
    <message>
        <source>麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。</source>
        <translation>Микрофон и камеру можно включить в панели записи, когда они нужны; доступ запрашивается при первом использовании.</translation>
    </message>
    <message>
        <source>默认开关</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>录完自动打开编辑页</source>
        <translation>Открывать редактор после записи</translation>
    </message>
    <message>
        <source>在点击处标出红圈</source>
        <translation>Отмечать щелчки красным кругом</translation>
    </message>
    <message>
        <source>每一步自动加一个标记，可在编辑页修改。</source>
        <translation>Каждый шаг автоматически получает метку; её можно изменить в редакторе.</translation>
    </message>
    <message>
        <source>按键触发</source>
        <translation>Клавиша-триггер</translation>
    </message>
    <message>
        <source>按下这个键时也记一步；清空则只记点击。</source>
        <translation>Нажатие этой клавиши тоже записывает шаг; очистите поле, чтобы записывать только щелчки.</translation>
    </message>
    <message>
        <source>指南</source>
        <translation>Инструкции</translation>
    </message>
    <message>
        <source>框选全屏</source>
        <translation>Выбрать весь экран</translation>
    </message>
    <message>
        <source>复制选区</source>
        <translation>Копировать выделение</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Сохранить снимок</translation>
    </message>
    <message>
        <source>上一个历史</source>
        <translation>Предыдущий в истории</translation>
    </message>
    <message>
        <source>下一个历史</source>
        <translation>Следующий в истории</translation>
    </message>
    <message>
        <source>截图界面里 Ctrl 与 Super 通用。</source>
        <translation>На экране съёмки Ctrl и Super работают одинаково.</translation>
    </message>
    <message>
        <source>恢复默认快捷键</source>
        <translation>Восстановить стандартные сочетания клавиш</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Глобальные сочетания клавиш</translation>
    </message>
    <message>
        <source>截图界面快捷键</source>
        <translation>Сочетания клавиш на экране съёмки</translation>
    </message>
    <message>
        <source>与「%1」冲突</source>
        <translation>Конфликт с «%1»</translation>
    </message>
    <message>
        <source>登录 Kivrel 账号</source>
        <translation type="vanished">Войдите в учётную запись Kivrel</translation>
    </message>
    <message>
        <source>登录后可把截图和录屏分享到云端。</source>
        <translation type="vanished">Войдите, чтобы делиться снимками и записями через облако.</translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="vanished">Войти</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>Kivrel 设置</source>
        <translation>Настройки Kivrel</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Вход не выполнен</translation>
    </message>
    <message>
        <source>未找到摄像头</source>
        <translation>Камера не найдена</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>登录后可以使用云空间，把截图和录屏分享出去。</source>
        <translation>Войдите, чтобы пользоваться облаком и делиться снимками и записями.</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Копировать ссылку</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>在浏览器中登录</source>
        <translation>Войти через браузер</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>重新获取账号和云空间状态</source>
        <translation>Заново получить состояние аккаунта и облака</translation>
    </message>
    <message>
        <source>账号网页</source>
        <translation>Страница аккаунта</translation>
    </message>
    <message>
        <source>在网页上管理账号资料和云空间订阅</source>
        <translation>Управление профилем и подпиской на облако в браузере</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。</source>
        <translation>Системная связка ключей недоступна: вход действует только до закрытия Kivrel, при следующем запуске нужно войти снова.</translation>
    </message>
    <message>
        <source>云空间</source>
        <translation>Облако</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 день</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 дней</translation>
    </message>
    <message>
        <source>分享链接有效期</source>
        <translation>Срок действия ссылок</translation>
    </message>
    <message>
        <source>新分享链接多久后失效。</source>
        <translation>Сколько действуют новые ссылки.</translation>
    </message>
    <message>
        <source>在浏览器里完成登录。确认码：%1</source>
        <translation>Завершите вход в браузере. Код: %1</translation>
    </message>
    <message>
        <source>登录后可以使用云空间</source>
        <translation>Войдите, чтобы пользоваться облаком</translation>
    </message>
    <message>
        <source>刷新中…</source>
        <translation>Обновление…</translation>
    </message>
    <message>
        <source>已刷新</source>
        <translation>Обновлено</translation>
    </message>
    <message>
        <source>删除账号</source>
        <translation>Удалить аккаунт</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ShareSettingsDialog</name>
    <message>
        <source>链接设置</source>
        <translation>Настройки ссылки</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Срок действия</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Сейчас: %1</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Тот же</translation>
    </message>
    <message>
        <source>保持当前有效期不变</source>
        <translation>Оставить текущий срок действия</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 день</translation>
    </message>
    <message>
        <source>1 天后到期</source>
        <translation>Истекает через 1 день</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 дней</translation>
    </message>
    <message>
        <source>7 天后到期</source>
        <translation>Истекает через 7 дней</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 дней</translation>
    </message>
    <message>
        <source>30 天后到期</source>
        <translation>Истекает через 30 дней</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 дней</translation>
    </message>
    <message>
        <source>90 天后到期</source>
        <translation>Истекает через 90 дней</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Вечно</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Бессрочно</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>指定到期日期</source>
        <translation>Выбрать дату окончания</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Пароль доступа</translation>
    </message>
    <message>
        <source>当前：已设置</source>
        <translation>Сейчас: задан</translation>
    </message>
    <message>
        <source>当前：未设置</source>
        <translation>Сейчас: не задан</translation>
    </message>
    <message>
        <source>输入新密码以修改</source>
        <translation>Введите новый пароль, чтобы изменить его</translation>
    </message>
    <message>
        <source>设置访问密码</source>
        <translation>Задать пароль доступа</translation>
    </message>
    <message>
        <source>显示 / 隐藏密码</source>
        <translation>Показать / скрыть пароль</translation>
    </message>
    <message>
        <source>留空则保持原密码；输入新密码即可修改</source>
        <translation>Оставьте пустым, чтобы сохранить пароль; введите новый, чтобы изменить его</translation>
    </message>
    <message>
        <source>可选 · 4–64 个字符，访客需输入密码才能查看</source>
        <translation>Необязательно · 4–64 символа; посетителям нужно ввести его для просмотра</translation>
    </message>
    <message>
        <source>移除密码（任何人都能打开链接）</source>
        <translation>Удалить пароль (ссылку сможет открыть любой)</translation>
    </message>
    <message>
        <source>让链接立即失效</source>
        <translation>Отключить ссылку сейчас</translation>
    </message>
    <message>
        <source>访客将无法再打开，云端文件仍保留</source>
        <translation>Посетители больше не смогут её открыть; файл останется в облаке</translation>
    </message>
    <message>
        <source>立即失效</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>%1 到期</source>
        <translation>Истекает %1</translation>
    </message>
    <message>
        <source>已于 %1 过期</source>
        <translation>Истекла %1</translation>
    </message>
    <message>
        <source>密码需要 4–64 个字符。</source>
        <translation>Пароль должен содержать 4–64 символа.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>让这条分享链接立即失效？已发出去的链接将无法再打开。</source>
        <translation>Отключить эту ссылку сейчас? Уже отправленные ссылки перестанут открываться.</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepEditorWindow</name>
    <message>
        <source>收起步骤列表</source>
        <translation>Скрыть список шагов</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Шаги</translation>
    </message>
    <message>
        <source>撤销步骤操作</source>
        <translation>Отменить изменение шагов</translation>
    </message>
    <message>
        <source>重做步骤操作</source>
        <translation>Повторить изменение шагов</translation>
    </message>
    <message>
        <source>添加步骤</source>
        <translation>Добавить шаг</translation>
    </message>
    <message>
        <source>显示步骤列表</source>
        <translation>Показать список шагов</translation>
    </message>
    <message>
        <source>文档标题</source>
        <translation>Название документа</translation>
    </message>
    <message>
        <source>撤销标注</source>
        <translation>Отменить пометку</translation>
    </message>
    <message>
        <source>重做标注</source>
        <translation>Повторить пометку</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>这是一个文字步骤：在下面填写标题和说明即可。</source>
        <translation>Это текстовый шаг: просто заполните название и описание ниже.</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Пометки</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Обрезать</translation>
    </message>
    <message>
        <source>重置点击标记</source>
        <translation>Сбросить отметку щелчка</translation>
    </message>
    <message>
        <source>打码应用到所有步骤</source>
        <translation>Применить размытие ко всем шагам</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。</source>
        <translation>Сначала обведите «Мозаикой» то, что нужно скрыть на текущем шаге, затем нажмите здесь: то же место будет размыто на всех остальных шагах.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>标题与说明</source>
        <translation>Название и описание</translation>
    </message>
    <message>
        <source>收起标题与说明</source>
        <translation>Свернуть название и описание</translation>
    </message>
    <message>
        <source>步骤标题，例如：点击「保存」按钮</source>
        <translation>Название шага, например: нажмите кнопку «Сохранить»</translation>
    </message>
    <message>
        <source>添加说明（可选）：这一步为什么这样做、要注意什么……</source>
        <translation>Добавьте описание (необязательно): зачем нужен этот шаг, на что обратить внимание…</translation>
    </message>
    <message>
        <source>展开标题与说明</source>
        <translation>Развернуть название и описание</translation>
    </message>
    <message>
        <source>块标题（留空显示「提示 / 警告 / 备注」）</source>
        <translation>Заголовок блока (пусто — «Совет / Предупреждение / Заметка»)</translation>
    </message>
    <message>
        <source>块内容：补充说明（可选）</source>
        <translation>Текст блока: пояснение (необязательно)</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>Инструкция</translation>
    </message>
    <message>
        <source>操作指南 - %1</source>
        <translation>Инструкция — %1</translation>
    </message>
    <message>
        <source>找不到这一步的截图文件。</source>
        <translation>Файл снимка экрана для этого шага не найден.</translation>
    </message>
    <message>
        <source>还没有步骤。点左侧的「＋」添加。</source>
        <translation>Шагов пока нет. Нажмите «+» слева, чтобы добавить.</translation>
    </message>
    <message>
        <source>操作指南没有保存：%1</source>
        <translation>Инструкция не сохранена: %1</translation>
    </message>
    <message>
        <source>%1 步</source>
        <translation>Шагов: %1</translation>
    </message>
    <message>
        <source>第一步不能是子步骤</source>
        <translation>Первый шаг не может быть подшагом</translation>
    </message>
    <message>
        <source>操作指南没有保存</source>
        <translation>Инструкция не сохранена</translation>
    </message>
    <message>
        <source>无法写入 doc.json：%1
再关闭一次将放弃未保存的修改。</source>
        <translation>Не удалось записать doc.json: %1
Повторное закрытие отменит несохранённые изменения.</translation>
    </message>
    <message>
        <source>在下方填写内容</source>
        <translation>Заполните содержимое ниже</translation>
    </message>
    <message>
        <source>在下方填写标题和说明</source>
        <translation>Заполните название и описание ниже</translation>
    </message>
    <message>
        <source>已隐藏 · 导出时跳过</source>
        <translation>Скрыт · пропускается при экспорте</translation>
    </message>
    <message>
        <source>文字步骤</source>
        <translation>Текстовый шаг</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Совет</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>粘贴剪贴板里的图片</source>
        <translation>Вставить изображение из буфера обмена</translation>
    </message>
    <message>
        <source>选择图片文件…</source>
        <translation>Выбрать файл изображения…</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>撤销输入</source>
        <translation>Отменить ввод</translation>
    </message>
    <message>
        <source>重做输入</source>
        <translation>Повторить ввод</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Вставить ссылку</translation>
    </message>
    <message>
        <source>链接地址（只支持 http / https）</source>
        <translation>Адрес ссылки (только http / https)</translation>
    </message>
    <message>
        <source>链接只支持 http 或 https 地址</source>
        <translation>Ссылки могут быть только http или https</translation>
    </message>
    <message>
        <source>已删除一个步骤（Ctrl+Z / 撤销可恢复）</source>
        <translation>Шаг удалён (Ctrl+Z / «Отменить» вернёт его)</translation>
    </message>
    <message>
        <source>新步骤</source>
        <translation>Новый шаг</translation>
    </message>
    <message>
        <source>无法保存图片：%1</source>
        <translation>Не удалось сохранить изображение: %1</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>В буфере обмена нет изображения</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Выбрать изображение</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>无法读取这张图片</source>
        <translation>Не удаётся прочитать это изображение</translation>
    </message>
    <message>
        <source>无法保存裁剪后的图片：%1</source>
        <translation>Не удалось сохранить обрезанное изображение: %1</translation>
    </message>
    <message>
        <source>先在当前步骤上用「马赛克」框住要遮住的内容</source>
        <translation>Сначала закройте «Мозаикой» то, что нужно скрыть на текущем шаге</translation>
    </message>
    <message>
        <source>所有步骤都已经有这些打码了</source>
        <translation>На всех шагах это размытие уже есть</translation>
    </message>
    <message>
        <source>已把 %1 处打码应用到 %2 个步骤</source>
        <translation>Размытие (%1) применено к шагам: %2</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Обложка</translation>
    </message>
    <message>
        <source>导出时加在第一页</source>
        <translation>Первая страница при экспорте</translation>
    </message>
    <message>
        <source>封面：导出时放在第一页，右侧可以配置</source>
        <translation>Обложка: первая страница при экспорте, настраивается справа</translation>
    </message>
    <message>
        <source>导出时放在第一页，不占步骤序号</source>
        <translation>Первая страница при экспорте; без номера шага</translation>
    </message>
    <message>
        <source>导出时加一页封面</source>
        <translation>Добавлять обложку при экспорте</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Подзаголовок</translation>
    </message>
    <message>
        <source>例如：新员工入职操作手册</source>
        <translation>Например: Руководство для новых сотрудников</translation>
    </message>
    <message>
        <source>作者 / 部门</source>
        <translation>Автор / отдел</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Необязательно</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>例如：2026-10-21（留空用创建日期）</source>
        <translation>Например: 2026-10-21 (пусто — дата создания)</translation>
    </message>
    <message>
        <source>强调色</source>
        <translation>Цвет акцента</translation>
    </message>
    <message>
        <source>徽标</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>选择徽标…</source>
        <translation>Выбрать логотип…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>选择徽标</source>
        <translation>Выбор логотипа</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.webp *.bmp)</translation>
    </message>
    <message>
        <source>这个文件不是图片：%1</source>
        <translation>Этот файл не является изображением: %1</translation>
    </message>
    <message>
        <source>无徽标</source>
        <translation>Без логотипа</translation>
    </message>
    <message>
        <source>徽标没有保存：%1</source>
        <translation>Логотип не сохранён: %1</translation>
    </message>
    <message>
        <source>封面未启用 · 导出时不含这一页</source>
        <translation>Обложка отключена · при экспорте этой страницы не будет</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Документ HTML…</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Документ PDF…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Документ Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Презентация PowerPoint…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Пакет SCORM 1.2…</translation>
    </message>
    <message>
        <source>JSON…</source>
        <translation>JSON…</translation>
    </message>
    <message>
        <source>预览…</source>
        <translation>Предпросмотр…</translation>
    </message>
    <message>
        <source>没有可预览的步骤（全部被隐藏了）</source>
        <translation>Нет шагов для предпросмотра (все скрыты)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Не удалось экспортировать</translation>
    </message>
    <message>
        <source>没有可导出的步骤（全部被隐藏了）</source>
        <translation>Нет шагов для экспорта (все скрыты)</translation>
    </message>
    <message>
        <source>正在导出…</source>
        <translation>Экспорт…</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Экспортировано: %1</translation>
    </message>
    <message>
        <source>已导入 %1 个步骤</source>
        <translation>Импортировано шагов: %1</translation>
    </message>
    <message>
        <source>从其他指南导入…</source>
        <translation>Импорт из других инструкций…</translation>
    </message>
    <message>
        <source>共 %1 步</source>
        <translation>Шагов: %1</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepFormatBar</name>
    <message>
        <source>加粗</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Зачёркнутый</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Маркированный список</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Нумерованный список</translation>
    </message>
    <message>
        <source>插入链接</source>
        <translation>Вставить ссылку</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Цвет фона</translation>
    </message>
    <message>
        <source>清除格式</source>
        <translation>Очистить форматирование</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepImportDialog</name>
    <message>
        <source>从其他指南导入步骤</source>
        <translation>Импорт шагов из других инструкций</translation>
    </message>
    <message>
        <source>选择文件夹…</source>
        <translation>Выбрать папку…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Импортировать</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1（%2 步）</source>
        <translation>%1 (шагов: %2)</translation>
    </message>
    <message>
        <source>还没有其他的操作指南。可以点「选择文件夹…」指定一份。</source>
        <translation>Других инструкций пока нет. Нажмите «Выбрать папку…», чтобы указать инструкцию.</translation>
    </message>
    <message>
        <source>读不出这份操作指南</source>
        <translation>Не удалось прочитать эту инструкцию</translation>
    </message>
    <message>
        <source>（无标题）</source>
        <translation>(без названия)</translation>
    </message>
    <message>
        <source>[提示块] </source>
        <translation>[Выноска] </translation>
    </message>
    <message>
        <source>[文字] </source>
        <translation>[Текст] </translation>
    </message>
    <message>
        <source>这个文件夹里没有操作指南（缺少 doc.json）</source>
        <translation>В этой папке нет инструкции (отсутствует doc.json)</translation>
    </message>
    <message>
        <source>选择一份操作指南的文件夹</source>
        <translation>Выберите папку инструкции</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepListView</name>
    <message>
        <source>在文档中显示</source>
        <translation>Показать в документе</translation>
    </message>
    <message>
        <source>在文档中隐藏</source>
        <translation>Скрыть в документе</translation>
    </message>
    <message>
        <source>提升为顶层步骤</source>
        <translation>Сделать основным шагом</translation>
    </message>
    <message>
        <source>设为子步骤</source>
        <translation>Сделать подшагом</translation>
    </message>
    <message>
        <source>复制步骤</source>
        <translation>Дублировать шаг</translation>
    </message>
    <message>
        <source>在下方插入文字步骤</source>
        <translation>Вставить текстовый шаг ниже</translation>
    </message>
    <message>
        <source>普通文字步骤</source>
        <translation>Обычный текстовый шаг</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Совет</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>在下方插入提示块</source>
        <translation>Вставить блок-выноску ниже</translation>
    </message>
    <message>
        <source>块类型</source>
        <translation>Тип блока</translation>
    </message>
    <message>
        <source>删除步骤</source>
        <translation>Удалить шаг</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::StepPreviewWindow</name>
    <message>
        <source>预览 - %1</source>
        <translation>Предпросмотр - %1</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <source>返回编辑</source>
        <translation>Вернуться к редактированию</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>PDF 文档…</source>
        <translation>Документ PDF…</translation>
    </message>
    <message>
        <source>Word 文档…</source>
        <translation>Документ Word…</translation>
    </message>
    <message>
        <source>PowerPoint 演示文稿…</source>
        <translation>Презентация PowerPoint…</translation>
    </message>
    <message>
        <source>HTML 文档…</source>
        <translation>Документ HTML…</translation>
    </message>
    <message>
        <source>Markdown…</source>
        <translation>Markdown…</translation>
    </message>
    <message>
        <source>SCORM 1.2 课件包…</source>
        <translation>Пакет SCORM 1.2…</translation>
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
        <translation>Пропущено щелчков: %1 (перетаскивание / вне выбранного приложения / во время паузы)</translation>
    </message>
    <message>
        <source>丢弃已记录的 %1 个步骤？无法恢复。</source>
        <translation>Отменить записанные шаги (%1)? Восстановить их будет нельзя.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>已暂停 · %1 步</source>
        <translation>Пауза · шагов: %1</translation>
    </message>
    <message>
        <source>已记录 %1 步</source>
        <translation>Записано шагов: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarConfigDialog</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarLayoutEditor</name>
    <message>
        <source>按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = 显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。</source>
        <translation>Перетащите инструмент: отпустите внутри панели, чтобы переместить; перетащите в «Доступные инструменты» ниже, чтобы свернуть; верните на панель, чтобы показать. Переключить можно и щелчком. Свёрнутые инструменты находятся за стрелкой в конце панели съёмки.</translation>
    </message>
    <message>
        <source>工具栏配置</source>
        <translation>Настройка панели инструментов</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>待选工具（拖到这里 = 收起）</source>
        <translation>Доступные инструменты (перетащите сюда, чтобы свернуть)</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::ToolbarWidget</name>
    <message>
        <source>形状</source>
        <translation>Фигура</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Перо</translation>
    </message>
    <message>
        <source>马克笔</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>智能擦除</source>
        <translation>Умный ластик</translation>
    </message>
    <message>
        <source>聚光灯</source>
        <translation>Прожектор</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Водяной знак</translation>
    </message>
    <message>
        <source>放大镜</source>
        <translation>Лупа</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>配置工具栏</source>
        <translation>Настроить панель инструментов</translation>
    </message>
    <message>
        <source>展开收起的工具</source>
        <translation>Показать скрытые инструменты</translation>
    </message>
    <message>
        <source>收起工具</source>
        <translation>Свернуть инструменты</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoCanvas</name>
    <message>
        <source>加载中…</source>
        <translation>Загрузка…</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoEditWindow</name>
    <message>
        <source>背景</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>光标</source>
        <translation>Курсор</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Видеоредактор</translation>
    </message>
    <message>
        <source>收起侧边栏</source>
        <translation>Скрыть боковую панель</translation>
    </message>
    <message>
        <source>展开侧边栏</source>
        <translation>Показать боковую панель</translation>
    </message>
    <message>
        <source>原始</source>
        <translation>Исходные</translation>
    </message>
    <message>
        <source>跟随视频的比例</source>
        <translation>Как в видео</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>导出为 MP4 视频…</source>
        <translation>Экспортировать как видео MP4…</translation>
    </message>
    <message>
        <source>导出为 GIF 动图…</source>
        <translation>Экспортировать как анимированный GIF…</translation>
    </message>
    <message>
        <source>导出并生成分享链接…</source>
        <translation>Экспортировать и создать ссылку…</translation>
    </message>
    <message>
        <source>保存为 .kivrel 工程…</source>
        <translation>Сохранить как проект .kivrel…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Разрезать</translation>
    </message>
    <message>
        <source>删除片段</source>
        <translation>Удалить фрагмент</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>播放 / 暂停</source>
        <translation>Воспроизведение / пауза</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Повторять воспроизведение</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>Системный звук</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>缩小时间轴</source>
        <translation>Уменьшить шкалу времени</translation>
    </message>
    <message>
        <source>放大时间轴</source>
        <translation>Увеличить шкалу времени</translation>
    </message>
    <message>
        <source>无法读取视频</source>
        <translation>Не удалось прочитать видео</translation>
    </message>
    <message>
        <source>%1 × %2 · %3</source>
        <translation>%1 × %2 · %3</translation>
    </message>
    <message>
        <source>无法创建临时文件夹</source>
        <translation>Не удалось создать временную папку</translation>
    </message>
    <message>
        <source>保存录制工程</source>
        <translation>Сохранить проект записи</translation>
    </message>
    <message>
        <source>Kivrel 录制 (*.kivrel)</source>
        <translation>Запись Kivrel (*.kivrel)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>作用于当前轨道</source>
        <translation>применяется к текущей дорожке</translation>
    </message>
    <message>
        <source>去掉分界（并进相邻片段）</source>
        <translation>Убрать границу (объединить с соседним блоком)</translation>
    </message>
    <message>
        <source>当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = 按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）</source>
        <translation>Есть эффекты, которые нужно впечь в видео (наложения / масштаб / фон / монтаж): «Высокое» — перекодирование с максимальным битрейтом, чётко и при масштабировании; без этих эффектов оригинал сохраняется как есть (без потерь · за секунды)</translation>
    </message>
    <message>
        <source>无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成</source>
        <translation>Впекаемых эффектов нет: «Высокое» сохраняет оригинал как есть — точно как в предпросмотре и исходном файле, без потерь и за секунды</translation>
    </message>
    <message>
        <source>低 · 省空间</source>
        <translation>Низкое · меньше места</translation>
    </message>
    <message>
        <source>中 · 推荐</source>
        <translation>Среднее · рекомендуется</translation>
    </message>
    <message>
        <source>高 · 超高清</source>
        <translation>Высокое · максимальная чёткость</translation>
    </message>
    <message>
        <source>原画直存 · %1MB · 秒级</source>
        <translation>Оригинал · %1 МБ · секунды</translation>
    </message>
    <message>
        <source>%1Mbps · %2MB · 约%3s</source>
        <translation>%1 Мбит/с · %2 МБ · ~%3 с</translation>
    </message>
    <message>
        <source>系统声音与麦克风可以按时间段分别开关</source>
        <translation>Системный звук и микрофон можно включать и выключать по участкам</translation>
    </message>
    <message>
        <source>这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，成片里就会带上对应的音轨。</source>
        <translation>В этой записи нет звука. Включите при записи в панели «Системный звук» или «Микрофон», и в видео появится соответствующая дорожка.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>片段 %1 / %2 · %3 – %4</source>
        <translation>Участок %1 / %2 · %3 – %4</translation>
    </message>
    <message>
        <source>此片段有声音</source>
        <translation>Звук на этом участке</translation>
    </message>
    <message>
        <source>在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。</source>
        <translation>Нажмите «Разрезать» на дорожке «%1» шкалы времени, чтобы включать и выключать её по участкам.</translation>
    </message>
    <message>
        <source>选择摄像头视频</source>
        <translation>Выберите видео с камеры</translation>
    </message>
    <message>
        <source>视频 (*.mp4 *.mov *.m4v)</source>
        <translation>Видео (*.mp4 *.mov *.m4v)</translation>
    </message>
    <message>
        <source>无法读取这段视频</source>
        <translation>Не удалось прочитать это видео</translation>
    </message>
    <message>
        <source>把摄像头画面合成成画中画</source>
        <translation>Наложить изображение с камеры «картинкой в картинке»</translation>
    </message>
    <message>
        <source>这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，就会单独录下来；也可以现在选一段视频，合成成画中画。</source>
        <translation>В этой записи нет изображения с камеры. Включите «Камеру» в панели при «Записи и правке» — она запишется отдельно; или выберите видео сейчас и наложите его «картинкой в картинке».</translation>
    </message>
    <message>
        <source>选择摄像头视频…</source>
        <translation>Выбрать видео с камеры…</translation>
    </message>
    <message>
        <source>显示摄像头</source>
        <translation>Показывать камеру</translation>
    </message>
    <message>
        <source>显示摄像头（总开关）</source>
        <translation>Показывать камеру (общий переключатель)</translation>
    </message>
    <message>
        <source>想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。</source>
        <translation>Чтобы камера была в разных местах в разное время, нажмите «Разрезать» на дорожке «Камера» шкалы времени и настройте каждый участок.</translation>
    </message>
    <message>
        <source>此片段显示摄像头</source>
        <translation>Камера на этом участке</translation>
    </message>
    <message>
        <source>应用到所有片段</source>
        <translation>Применить ко всем участкам</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Скругление</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动摄像头。</source>
        <translation>Камеру можно также перетаскивать прямо в предпросмотре.</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>Другие настройки</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Зеркально</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Тень</translation>
    </message>
    <message>
        <source>录制时的鼠标指针与点击效果</source>
        <translation>Указатель мыши и эффекты щелчков при записи</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。</source>
        <translation>В этом видео нет данных мыши (курсор, щелчки и клавиши записываются только в режиме «Запись и правка»).</translation>
    </message>
    <message>
        <source>显示光标</source>
        <translation>Показывать курсор</translation>
    </message>
    <message>
        <source>点击效果</source>
        <translation>Эффект щелчка</translation>
    </message>
    <message>
        <source>显示轨迹</source>
        <translation>Показывать след</translation>
    </message>
    <message>
        <source>静止时隐藏</source>
        <translation>Скрывать в покое</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>原色</source>
        <translation>Исходный</translation>
    </message>
    <message>
        <source>行为</source>
        <translation>Поведение</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>点击弹跳</source>
        <translation>Отскок при щелчке</translation>
    </message>
    <message>
        <source>残影</source>
        <translation>Шлейф</translation>
    </message>
    <message>
        <source>边缘模糊</source>
        <translation>Размытие краёв</translation>
    </message>
    <message>
        <source>弹跳时长</source>
        <translation>Длительность отскока</translation>
    </message>
    <message>
        <source>点击颜色</source>
        <translation>Цвет щелчка</translation>
    </message>
    <message>
        <source>点击涟漪</source>
        <translation>Круги от щелчка</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Толщина линии</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>把按下的快捷键显示在画面上</source>
        <translation>Показывать нажатые сочетания клавиш на экране</translation>
    </message>
    <message>
        <source>这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持「按键效果」打开）。</source>
        <translation>В этом видео нет данных о клавишах, эти настройки не подействуют. Клавиши на изображении были впечены при «Быстрой записи» и не меняются; чтобы настраивать их здесь, записывайте в режиме «Запись и правка» (нужно разрешение «Мониторинг ввода» и включённый «Показ клавиш»).</translation>
    </message>
    <message>
        <source>显示按键</source>
        <translation>Показывать клавиши</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Слева снизу</translation>
    </message>
    <message>
        <source>下中</source>
        <translation>Снизу по центру</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Справа снизу</translation>
    </message>
    <message>
        <source>也可以直接在预览里拖动按键。</source>
        <translation>Клавиши можно также перетаскивать прямо в предпросмотре.</translation>
    </message>
    <message>
        <source>描边</source>
        <translation>Обводка</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>自由位置</source>
        <translation>Свободно</translation>
    </message>
    <message>
        <source>点击处自动放大，镜头跟随光标</source>
        <translation>Автоматическое увеличение в местах щелчков, камера следует за курсором</translation>
    </message>
    <message>
        <source>这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。</source>
        <translation>В этом видео нет данных мыши, автоанализ невозможен. Перетаскивайте по дорожке «Масштаб» на шкале времени, чтобы добавить участки масштабирования вручную.</translation>
    </message>
    <message>
        <source>智能缩放</source>
        <translation>Умный масштаб</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>Сила</translation>
    </message>
    <message>
        <source>轻</source>
        <translation>Слабо</translation>
    </message>
    <message>
        <source>约 1.25 倍</source>
        <translation>≈1,25×</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Средне</translation>
    </message>
    <message>
        <source>约 1.5 倍</source>
        <translation>≈1,5×</translation>
    </message>
    <message>
        <source>强</source>
        <translation>Сильно</translation>
    </message>
    <message>
        <source>约 2 倍</source>
        <translation>≈2×</translation>
    </message>
    <message>
        <source>重新分析</source>
        <translation>Повторить анализ</translation>
    </message>
    <message>
        <source>添加一段</source>
        <translation>Добавить участок</translation>
    </message>
    <message>
        <source>选中的缩放段</source>
        <translation>Выбранный участок масштаба</translation>
    </message>
    <message>
        <source>%1 – %2（%3 秒）</source>
        <translation>%1 – %2 (%3 с)</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Кратность</translation>
    </message>
    <message>
        <source>在预览里拖动蓝色虚线框，可以调整放大的位置。</source>
        <translation>Перетащите синюю пунктирную рамку в предпросмотре, чтобы изменить область увеличения.</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>共 %1 段。点时间轴上的紫色块可以单独调整。</source>
        <translation>Участков: %1. Нажмите фиолетовый блок на шкале времени, чтобы настроить его отдельно.</translation>
    </message>
    <message>
        <source>聚焦时长</source>
        <translation>Длительность фокуса</translation>
    </message>
    <message>
        <source>清除全部缩放段</source>
        <translation>Удалить все участки масштаба</translation>
    </message>
    <message>
        <source>请先加载视频</source>
        <translation>Сначала загрузите видео</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里</source>
        <translation>Указатель воспроизведения стоит на удалённом фрагменте (здесь нет материала); переместите его во фрагмент, который нужно разрезать</translation>
    </message>
    <message>
        <source>这一段太短了，不能再分</source>
        <translation>Этот фрагмент слишком короткий для разрезания</translation>
    </message>
    <message>
        <source>播放头离片段边缘太近：两端各留 %1ms 以上才能分割</source>
        <translation>Указатель воспроизведения слишком близко к краю фрагмента: для разрезания с обеих сторон нужно не меньше %1 мс</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>开始导出</source>
        <translation>Начать экспорт</translation>
    </message>
    <message>
        <source>视频质量</source>
        <translation>Качество видео</translation>
    </message>
    <message>
        <source>不能导出到正在编辑的录像文件上：%1</source>
        <translation>Нельзя экспортировать в редактируемый файл записи: %1</translation>
    </message>
    <message>
        <source>导出 GIF</source>
        <translation>Экспорт GIF</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Экспорт видео</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>Анимация GIF (*.gif)</translation>
    </message>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>Видео MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Не удалось экспортировать</translation>
    </message>
    <message>
        <source>正在导出…（Esc 取消）</source>
        <translation>Экспорт… (Esc — отмена)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>这段录制里没有这条轨道</source>
        <translation>В этой записи нет этой дорожки</translation>
    </message>
    <message>
        <source>播放头此刻在被删片段上（这里已无素材），请移到要分割的位置</source>
        <translation>Указатель воспроизведения стоит на удалённом фрагменте (здесь нет материала); переместите его туда, где нужно разрезать</translation>
    </message>
    <message>
        <source>播放头离分界太近：两端各留 %1ms 以上才能分割</source>
        <translation>Указатель воспроизведения слишком близко к границе: для разрезания с обеих сторон нужно не меньше %1 мс</translation>
    </message>
    <message>
        <source>工程里的剪辑无法读取</source>
        <translation>Не удаётся прочитать правки в этом проекте</translation>
    </message>
    <message>
        <source>输出尺寸</source>
        <translation>Размер вывода</translation>
    </message>
    <message>
        <source>%1 × %2 · 录像 %3%</source>
        <translation>%1 × %2 · запись в масштабе %3 %</translation>
    </message>
    <message>
        <source>背景照片无法写入工程</source>
        <translation>Не удалось записать фоновое фото в проект</translation>
    </message>
    <message>
        <source>工程里的背景照片无法读取，已换用默认背景</source>
        <translation>Не удаётся прочитать фоновое фото проекта; используется фон по умолчанию</translation>
    </message>
    <message>
        <source>找不到背景照片“%1”，已换用默认背景</source>
        <translation>Фоновое фото «%1» не найдено; используется фон по умолчанию</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::VideoTimeline</name>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>在此处拖动添加缩放段，或在左侧「缩放」里自动分析</source>
        <translation>Перетащите здесь, чтобы добавить участок масштабирования, или запустите автоанализ в разделе «Масштаб» слева</translation>
    </message>
</context>
<context>
    <name>kivrel::ui::WelcomeWindow</name>
    <message>
        <source>随时截图</source>
        <translation>Снимки в любой момент</translation>
    </message>
    <message>
        <source>按下快捷键，截取屏幕任意区域</source>
        <translation>Нажмите сочетание клавиш и снимите любую часть экрана</translation>
    </message>
    <message>
        <source>丰富标注</source>
        <translation>Богатые пометки</translation>
    </message>
    <message>
        <source>矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印</source>
        <translation>Прямоугольник · Стрелка · Перо · Текст · Мозаика · Номер · Прожектор · Лупа · Водяной знак</translation>
    </message>
    <message>
        <source>贴图到桌面</source>
        <translation>Закрепление на рабочем столе</translation>
    </message>
    <message>
        <source>把截图钉在屏幕上，对照查看</source>
        <translation>Закрепите снимок поверх экрана, чтобы сравнивать</translation>
    </message>
    <message>
        <source>历史回溯</source>
        <translation>История</translation>
    </message>
    <message>
        <source>随时翻回之前的截图</source>
        <translation>Возвращайтесь к прежним снимкам в любой момент</translation>
    </message>
    <message>
        <source>长截图</source>
        <translation>Снимок с прокруткой</translation>
    </message>
    <message>
        <source>滚动截屏，自动拼成一张长图</source>
        <translation>Прокручивайте во время съёмки — всё склеится в одно длинное изображение</translation>
    </message>
    <message>
        <source>屏幕录制</source>
        <translation>Запись экрана</translation>
    </message>
    <message>
        <source>截图和录屏必需，授权后重启 Kivrel 生效</source>
        <translation>Нужно для снимков и записи; вступает в силу после перезапуска Kivrel</translation>
    </message>
    <message>
        <source>需要在 X11 会话中运行</source>
        <translation>требуется сеанс X11</translation>
    </message>
    <message>
        <source>辅助功能</source>
        <translation>Специальные возможности</translation>
    </message>
    <message>
        <source>截图时识别窗口里的按钮 / 输入框</source>
        <translation>Распознаёт кнопки / поля в окнах во время съёмки</translation>
    </message>
    <message>
        <source>需要桌面的无障碍服务（AT-SPI）</source>
        <translation>требуется служба специальных возможностей рабочего стола (AT-SPI)</translation>
    </message>
    <message>
        <source>输入监控</source>
        <translation>Мониторинг ввода</translation>
    </message>
    <message>
        <source>录屏时显示点击和按键效果</source>
        <translation>Показывает щелчки и клавиши в записях</translation>
    </message>
    <message>
        <source>欢迎使用 Kivrel</source>
        <translation>Добро пожаловать в Kivrel</translation>
    </message>
    <message>
        <source>极速桌面截屏工具</source>
        <translation>Быстрый инструмент для снимков экрана</translation>
    </message>
    <message>
        <source>开始使用</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Kivrel 常驻在系统托盘，点击图标即可截图</source>
        <translation>Kivrel живёт в системном трее: щёлкните значок, чтобы сделать снимок</translation>
    </message>
    <message>
        <source>操作手册</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>贴图</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>开启权限，Kivrel 才能正常工作</source>
        <translation>Включите эти разрешения, чтобы Kivrel работал</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>麦克风、摄像头：在录屏面板里点开启时，才会询问。</source>
        <translation>Микрофон и камера: запрашиваются, только когда вы включаете их в панели записи.</translation>
    </message>
    <message>
        <source>✓ 已授权</source>
        <translation>✓ Разрешено</translation>
    </message>
    <message>
        <source>无法打开网页</source>
        <translation>Не удалось открыть страницу</translation>
    </message>
    <message>
        <source>这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。</source>
        <translation>Здесь нет системного трея: меню Kivrel находится в маленьком окне Kivrel. Если его закрыть, снова запустите kivrel, чтобы открыть его.</translation>
    </message>
    <message>
        <source>录屏 / GIF</source>
        <translation>Запись / GIF</translation>
    </message>
    <message>
        <source>录制屏幕任意区域，一键导出</source>
        <translation>Запишите любую область экрана и экспортируйте одним щелчком</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Редактирование изображений</translation>
    </message>
    <message>
        <source>智能擦除 · 丰富背景 · 图片拼接</source>
        <translation>Умный ластик · Фоны · Склейка</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <translation>Редактирование видео</translation>
    </message>
    <message>
        <source>背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放</source>
        <translation>Фон · Курсор · Камера · Показ клавиш · Своё масштабирование</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。</source>
        <translation>Поочерёдно применяет system / zh / en, выводит результаты переводов приложения и Qt и завершает работу (для диагностики).</translation>
    </message>
    <message>
        <source>启动后直接打开设置窗口。</source>
        <translation>Открыть окно настроек после запуска.</translation>
    </message>
    <message>
        <source>启动后直接打开截图历史页。</source>
        <translation>Открыть историю снимков после запуска.</translation>
    </message>
    <message>
        <source>启动后立即发起一次截图。</source>
        <translation>Сделать снимок сразу после запуска.</translation>
    </message>
    <message>
        <source>用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。</source>
        <translation>Запустить этот сеанс на указанном языке (system, zh, en, …), не сохраняя его в настройках.</translation>
    </message>
    <message>
        <source>Kivrel 截图 / 标注 / 贴图工具</source>
        <translation>Kivrel — снимки экрана, пометки и закрепление</translation>
    </message>
    <message>
        <source>要打开的 .kivrel 录制文件。</source>
        <translation>Файл записи .kivrel для открытия.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：没有设置 DISPLAY。</source>
        <translation>Kivrel требуется сеанс рабочего стола X11: переменная DISPLAY не задана.</translation>
    </message>
    <message>
        <source>Kivrel 需要 X11 桌面会话：连不上显示服务器 %1。</source>
        <translation>Kivrel требуется сеанс рабочего стола X11: не удалось подключиться к дисплею %1.</translation>
    </message>
    <message>
        <source>在终端和日志里也显示调试信息（含耗时）。</source>
        <translation>Показывать также отладочные сообщения (с замерами времени) в терминале и в журнале.</translation>
    </message>
    <message>
        <source>Kivrel %1 启动（日志：%2）</source>
        <translation>Kivrel %1 запущен (журнал: %2)</translation>
    </message>
    <message>
        <source>已有一个 Kivrel 在运行：已转交启动请求，本进程退出</source>
        <translation>Kivrel уже запущен: запрос передан ему, этот процесс завершается</translation>
    </message>
</context>
</TS>
