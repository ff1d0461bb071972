#include "net/ui/FeedbackDialog.h"

#include "config/AppInfo.h"
#include "net/ui/FeedbackImage.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace kivrel::ui {

namespace {

constexpr char kRed[] = "color: #D92D20;";
constexpr char kGreen[] = "color: #0B7A4B;";

// What a picture file or the clipboard's image turned into, with its
// thumbnail; the file's name says which one could not be read.
struct MadeImage {
    feedback::Attachment attachment;
    QImage thumbnail;
    QString fileName;
};

MadeImage withThumbnail(feedback::Attachment attachment, const QString& fileName, const QSize& thumbBox)
{
    QImage thumbnail = attachment.data.isEmpty() ? QImage() : feedbackThumbnail(attachment.data, thumbBox);
    return { std::move(attachment), std::move(thumbnail), fileName };
}

bool fitsLimit(const feedback::Attachment& attachment)
{
    return !attachment.data.isEmpty() && attachment.data.size() <= kMaxFeedbackImageBytes;
}

// Runs `work` on the global pool and hands its result to `done` on the
// dialog's thread while the dialog exists.
template <typename T>
void runOffGui(QObject* context, std::function<T()> work, std::function<void(const T&)> done)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

} // namespace

FeedbackDialog::FeedbackDialog(feedback::IFeedbackService* service, const QJsonObject& diagnostics,
    const QString& diagnosticsText, LogTail logTail, const QString& email, QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_diagnostics(diagnostics)
    , m_logTail(std::move(logTail))
{
    setObjectName(QStringLiteral("feedbackDialog"));
    setModal(false);
    setWindowTitle(tr("发送反馈"));
    setMinimumWidth(480);
    setStyleSheet(QStringLiteral(
        "QLineEdit, QPlainTextEdit { border: 1px solid palette(mid); border-radius: 7px; padding: 6px 8px; "
        "background: palette(base); }QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid #007DFF; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);

    auto* title = new QLabel(tr("发送反馈"), this);
    QFont titleFont = font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* intro = new QLabel(tr("告诉我们哪里不对，或者你想要什么。留下邮箱的话，我们会直接回复你。"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("feedbackCategory"));
    m_category->addItem(tr("出了问题"), QStringLiteral("bug"));
    m_category->addItem(tr("功能建议"), QStringLiteral("idea"));
    m_category->addItem(tr("其它咨询"), QStringLiteral("question"));
    m_category->setCurrentIndex(0);
    layout->addWidget(m_category);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("feedbackMessage"));
    m_message->setPlaceholderText(tr("发生了什么？你期望的是什么？复现步骤越具体越好。"));
    m_message->setMinimumHeight(130);
    m_message->setTabChangesFocus(true);
    layout->addWidget(m_message);

    m_email = new QLineEdit(email, this);
    m_email->setObjectName(QStringLiteral("feedbackEmail"));
    m_email->setPlaceholderText(tr("联系邮箱（可选，用于回复你）"));
    layout->addWidget(m_email);

    auto* imageRow = new QHBoxLayout;
    m_addButton = new QPushButton(tr("添加截图…"), this);
    m_addButton->setObjectName(QStringLiteral("feedbackAddImage"));
    m_addButton->setAutoDefault(false);
    m_pasteButton = new QPushButton(tr("粘贴剪贴板里的图"), this);
    m_pasteButton->setObjectName(QStringLiteral("feedbackPasteImage"));
    m_pasteButton->setAutoDefault(false);
    imageRow->addWidget(m_addButton);
    imageRow->addWidget(m_pasteButton);
    imageRow->addStretch();
    layout->addLayout(imageRow);
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        dialogs::openFiles(
            this, tr("选择截图"), QString(), tr("图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"),
            [this](const QList<QString>& paths) { addFiles(paths); }, this);
    });
    connect(m_pasteButton, &QPushButton::clicked, this, &FeedbackDialog::pasteImage);

    m_thumbs = new QWidget(this);
    m_thumbs->setObjectName(QStringLiteral("feedbackThumbs"));
    m_thumbsLayout = new QHBoxLayout(m_thumbs);
    m_thumbsLayout->setContentsMargins(0, 0, 0, 0);
    m_thumbsLayout->setSpacing(8);
    m_thumbs->hide();
    layout->addWidget(m_thumbs);

    m_diagBox = new QCheckBox(tr("附带环境信息"), this);
    m_diagBox->setObjectName(QStringLiteral("feedbackDiag"));
    m_diagBox->setChecked(true);
    layout->addWidget(m_diagBox);
    auto* diagText = new QLabel(diagnosticsText, this);
    diagText->setObjectName(QStringLiteral("feedbackDiagText"));
    diagText->setTextFormat(Qt::PlainText);
    diagText->setWordWrap(true);
    diagText->setStyleSheet(QStringLiteral("color: gray; font-size: 12px; margin-left: 22px;"));
    layout->addWidget(diagText);
    connect(m_diagBox, &QCheckBox::toggled, diagText, &QWidget::setVisible);

    m_logBox = new QCheckBox(tr("附带最近的运行日志（最多 500 KB）"), this);
    m_logBox->setObjectName(QStringLiteral("feedbackLog"));
    m_logBox->setChecked(false);
    m_logBox->setVisible(m_logTail && !m_logTail(kLogTailBytes).isEmpty());
    layout->addWidget(m_logBox);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("feedbackStatus"));
    // Server codes and file names are shown as they are, never as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(tr("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("feedbackCancel"));
    m_cancelButton->setAutoDefault(false);
    m_sendButton = new QPushButton(tr("发送"), this);
    m_sendButton->setObjectName(QStringLiteral("feedbackSend"));
    m_sendButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_sendButton);
    layout->addLayout(buttons);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        if (m_sent)
            accept();
        else
            submit();
    });

    m_message->setFocus();
}

bool FeedbackDialog::addImage(const feedback::Attachment& attachment)
{
    if (!append(attachment, {}))
        return false;
    refreshImages();
    return true;
}

bool FeedbackDialog::append(const feedback::Attachment& attachment, const QImage& thumbnail)
{
    if (!fitsLimit(attachment) || m_images.size() >= kMaxImages)
        return false;
    m_images.append(attachment);
    const qreal dpr = devicePixelRatioF();
    QImage shown = thumbnail.isNull()
        ? feedbackThumbnail(attachment.data, QSize(kThumbWidthPx, kThumbHeightPx) * dpr)
        : thumbnail;
    shown.setDevicePixelRatio(dpr);
    m_thumbnails.append(shown);
    return true;
}

void FeedbackDialog::addFiles(const QList<QString>& paths)
{
    if (paths.isEmpty())
        return;
    // Large pictures take a while to decode and shrink: that happens on a
    // worker, and the thumbnails come when it is done.
    ++m_pendingJobs;
    updateAddButton();
    const QSize thumbBox = QSize(kThumbWidthPx, kThumbHeightPx) * devicePixelRatioF();
    runOffGui<QList<MadeImage>>(
        this,
        [paths, thumbBox] {
            QList<MadeImage> made;
            for (const QString& path : paths)
                made.append(withThumbnail(feedbackImageFromFile(path), QFileInfo(path).fileName(), thumbBox));
            return made;
        },
        [this](const QList<MadeImage>& made) {
            --m_pendingJobs;
            for (const MadeImage& image : made) {
                if (append(image.attachment, image.thumbnail))
                    continue;
                showStatus(m_images.size() >= kMaxImages ? tr("最多添加 %1 张截图。").arg(kMaxImages)
                                                         : tr("这张图读不出来：%1").arg(image.fileName),
                    nullptr);
            }
            refreshImages();
        });
}

void FeedbackDialog::pasteImage()
{
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) {
        showStatus(tr("剪贴板里没有图片。"), nullptr);
        return;
    }
    ++m_pendingJobs;
    updateAddButton();
    const QSize thumbBox = QSize(kThumbWidthPx, kThumbHeightPx) * devicePixelRatioF();
    runOffGui<MadeImage>(
        this,
        [image, thumbBox] {
            return withThumbnail(feedbackImageFromImage(image, QStringLiteral("clipboard")), {}, thumbBox);
        },
        [this](const MadeImage& made) {
            --m_pendingJobs;
            if (append(made.attachment, made.thumbnail))
                refreshImages();
            else
                updateAddButton();
        });
}

void FeedbackDialog::refreshImages()
{
    while (QLayoutItem* item = m_thumbsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        const feedback::Attachment& attachment = m_images.at(i);
        auto* thumb = new QWidget(m_thumbs);
        thumb->setObjectName(QStringLiteral("feedbackThumb"));
        auto* column = new QVBoxLayout(thumb);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* picture = new QLabel(thumb);
        picture->setPixmap(QPixmap::fromImage(m_thumbnails.value(i)));
        picture->setToolTip(attachment.name);
        column->addWidget(picture);
        auto* remove = new QToolButton(thumb);
        remove->setObjectName(QStringLiteral("feedbackRemoveImage"));
        remove->setText(tr("移除"));
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < m_images.size()) {
                m_images.removeAt(i);
                m_thumbnails.removeAt(i);
                refreshImages();
            }
        });
        column->addWidget(remove);
        m_thumbsLayout->addWidget(thumb);
    }
    m_thumbsLayout->addStretch();
    m_thumbs->setVisible(!m_images.isEmpty());
    updateAddButton();
}

void FeedbackDialog::updateAddButton()
{
    m_addButton->setEnabled(!m_busy && !m_sent && m_images.size() < kMaxImages);
}

void FeedbackDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_sendButton->setEnabled(!busy);
    m_sendButton->setText(busy ? tr("发送中…") : tr("发送"));
    m_message->setReadOnly(busy);
    m_email->setEnabled(!busy);
    m_category->setEnabled(!busy);
    m_pasteButton->setEnabled(!busy && !m_sent);
    updateAddButton();
}

void FeedbackDialog::showStatus(const QString& text, const char* colourStyle)
{
    if (colourStyle)
        m_status->setStyleSheet(QLatin1String(colourStyle));
    m_status->setText(text);
    m_status->show();
}

void FeedbackDialog::submit()
{
    if (m_busy || m_sent)
        return;
    const QString message = m_message->toPlainText().trimmed();
    const QString email = m_email->text().trimmed();
    if (message.size() < kMinMessageChars) {
        showStatus(tr("请多写几个字，让我们知道发生了什么。"), kRed);
        m_message->setFocus();
        return;
    }
    static const QRegularExpression emailPattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"));
    if (!email.isEmpty() && !emailPattern.match(email).hasMatch()) {
        showStatus(tr("邮箱格式不对（可以留空）。"), kRed);
        m_email->setFocus();
        return;
    }
    if (!m_service) {
        showStatus(tr("反馈服务暂时不可用。"), kRed);
        return;
    }
    feedback::Draft draft;
    draft.category = m_category->currentData().toString();
    draft.message = message;
    draft.email = email;
    draft.diagnostics = m_diagBox->isChecked() ? m_diagnostics : QJsonObject();
    draft.attachments = m_images;
    if (m_logBox->isVisibleTo(this) && m_logBox->isChecked() && m_logTail) {
        const QByteArray log = m_logTail(kLogTailBytes);
        if (!log.isEmpty())
            draft.attachments.append({ feedback::Attachment::kLog, QStringLiteral("kivrel.log"), log });
    }
    m_status->hide();
    setBusy(true);
    QPointer<FeedbackDialog> guard(this);
    m_service->submit(draft, [guard](const feedback::Result& result) {
        if (guard)
            guard->showResult(result);
    });
}

QString FeedbackDialog::errorText(const QString& code)
{
    if (code == u"network")
        return tr("网络出错了，内容还在，可以再试一次。");
    if (code == u"rate_limited")
        return tr("最近发得有点频繁，请稍后再试（内容还在）。");
    if (code == u"invalid_email")
        return tr("邮箱格式不对（可以留空）。");
    if (code == u"message_required")
        return tr("请多写几个字，让我们知道发生了什么。");
    return tr("发送失败（%1），内容还在，可以再试一次，或发邮件到 %2。").arg(code, supportEmail());
}

void FeedbackDialog::showResult(const feedback::Result& result)
{
    setBusy(false);
    if (!result.ok) {
        showStatus(errorText(result.error), kRed);
        return;
    }
    m_sent = true;
    QString text = tr("已收到，谢谢！反馈编号 %1。").arg(result.reference);
    if (result.failedAttachments > 0)
        text += tr("\n有 %1 个附件没传上去，文字内容已完整收到。").arg(result.failedAttachments);
    showStatus(text, kGreen);
    m_sendButton->setText(tr("完成"));
    m_cancelButton->hide();
    m_message->setReadOnly(true);
    // What was sent stays as it was sent.
    m_pasteButton->setEnabled(false);
    for (QToolButton* remove : m_thumbs->findChildren<QToolButton*>(QStringLiteral("feedbackRemoveImage")))
        remove->setEnabled(false);
    updateAddButton();
}

} // namespace kivrel::ui
