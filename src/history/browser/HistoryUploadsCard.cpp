#include "history/browser/HistoryUploadsCard.h"

#include "history/browser/HistoryWidgets.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/IconCache.h"
#include "ui/MenuPanel.h"
#include "ui/PanelStyle.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivrel::ui {

namespace {

const QColor kRed(0xFF, 0x45, 0x3A);
const QColor kOrange(0xFF, 0x9F, 0x0A);
const QColor kGreen(0x30, 0xD1, 0x58);

QString shortLink(const QString& url)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    return QString(url).remove(scheme);
}

} // namespace

HistoryUploadsCard::HistoryUploadsCard(const Theme& theme, QWidget* host, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_host(host)
{
    setObjectName(QStringLiteral("historyUploads"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("historyUploadsTitle"));
    m_title->setProperty("role", QStringLiteral("section"));
    column->addWidget(m_title);
    m_card = new InsetCard(this, m_theme);
    m_card->setObjectName(QStringLiteral("historyUploadsCard"));
    m_list = new QVBoxLayout(m_card);
    m_list->setContentsMargins(0, 2, 0, 2);
    m_list->setSpacing(0);
    column->addWidget(m_card);
    hide();
}

HistoryUploadsCard::~HistoryUploadsCard() = default;

MenuPanel* HistoryUploadsCard::menu() const
{
    return m_menu.data();
}

void HistoryUploadsCard::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_card->theme = theme;
    m_card->update();
    if (m_recordId != 0)
        refresh(m_record);
}

QColor HistoryUploadsCard::colour(int index, double alpha) const
{
    QColor c = *m_theme.colorAt(index);
    if (alpha >= 0.0)
        c.setAlphaF(float(alpha));
    return c;
}

HistoryUploadsCard::Flags HistoryUploadsCard::flagsOf(const HistoryUpload& upload, qint64 nowMs)
{
    Flags f;
    // A takedown notice marks the entry "removed"; the cloud's item list
    // reports its own words for the same end, and those read as blocked too
    // rather than as a live link that no longer opens.
    f.blocked = upload.block == QLatin1String("removed") || upload.block == QLatin1String("blocked")
        || upload.block == QLatin1String("taken_down");
    f.review = upload.block == QLatin1String("review");
    f.deleted = upload.state == QLatin1String("deleted");
    f.revoked = upload.state == QLatin1String("revoked");
    f.expired = upload.state.isEmpty() && upload.block.isEmpty() && upload.shareExpiresAt >= 1
        && upload.shareExpiresAt <= nowMs;
    return f;
}

const HistoryUpload* HistoryUploadsCard::uploadOf(const QString& objectId) const
{
    return m_record.findUpload(objectId);
}

QWidget* HistoryUploadsCard::separator()
{
    auto* line = new QFrame(m_card);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("QFrame { background: %1; border: none; margin-left: 10px; margin-right: 10px; }")
            .arg(cssRgba(colour(30, 0.08))));
    return line;
}

void HistoryUploadsCard::refresh(const HistoryRecord& record)
{
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setProperty("stale", true);
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (m_recordId != record.id) {
        m_recordId = record.id;
        m_expanded = false;
    }
    m_record = record;
    const qsizetype n = record.uploads.size();
    if (n == 0) {
        hide();
        return;
    }
    show();
    m_title->setText(tr("分享记录 · %1").arg(n));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qsizetype shown = m_expanded || n < kCollapsedRows ? n : kCollapsedRows;
    for (qsizetype i = 0; i < shown; ++i) {
        if (i > 0)
            m_list->addWidget(separator());
        QWidget* row = buildRow(record.uploads.at(n - 1 - i), now);
        m_list->addWidget(row);
        row->show();
    }
    if (n > kCollapsedRows) {
        m_list->addWidget(separator());
        auto* toggle = new QToolButton(m_card);
        toggle->setObjectName(QStringLiteral("uploadsToggle"));
        toggle->setFocusPolicy(Qt::NoFocus);
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->setText(m_expanded ? tr("收起更早的记录") : tr("显示更早的 %1 条").arg(n - kCollapsedRows));
        toggle->setStyleSheet(QStringLiteral(
            "QToolButton { color: %1; background: transparent; border: none; border-radius: 8px; "
            "padding: 7px 10px; font-size: 11px; }QToolButton:hover { background: %2; }")
                                  .arg(cssRgba(colour(6)), cssRgba(colour(6, 0.12))));
        connect(toggle, &QToolButton::clicked, this, [this] {
            m_expanded = !m_expanded;
            // The button is deleted by the rebuild: leave its handler first.
            QTimer::singleShot(0, this, [this] { refresh(m_record); });
        });
        m_list->addWidget(toggle, 0, Qt::AlignLeft);
    }
    m_list->activate();
}

QWidget* HistoryUploadsCard::buildRow(const HistoryUpload& upload, qint64 nowMs)
{
    const Flags f = flagsOf(upload, nowMs);
    QString status;
    QColor statusColour;
    if (f.blocked) {
        status = tr("已封禁");
        statusColour = kRed;
    } else if (f.review) {
        status = tr("复核中");
        statusColour = kOrange;
    } else if (f.deleted) {
        status = tr("已从云端删除");
        statusColour = colour(31);
    } else if (f.revoked) {
        status = tr("已作废");
        statusColour = colour(31);
    } else if (f.expired) {
        status = tr("已过期");
        statusColour = kOrange;
    } else {
        status = tr("有效");
        statusColour = kGreen;
    }

    auto* row = new QWidget(m_card);
    row->setObjectName(QStringLiteral("historyUploadItem"));
    row->setProperty("objectId", upload.objectId);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 4, 8);
    h->setSpacing(9);
    auto* dot = new QLabel(row);
    dot->setObjectName(QStringLiteral("historyUploadDot"));
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 4px; }").arg(cssRgba(statusColour)));
    h->addWidget(dot, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    if (!upload.name.isEmpty()) {
        auto* name = new ElidedLabel(row);
        name->setObjectName(QStringLiteral("historyUploadName"));
        name->elideMode = Qt::ElideMiddle;
        name->color = colour(f.inactive() ? 31 : 30);
        name->setFullText(upload.name);
        text->addWidget(name);
    }
    auto* link = new ElidedLabel(row);
    link->setObjectName(QStringLiteral("historyUploadLink"));
    link->setProperty("fullUrl", upload.shareUrl);
    link->elideMode = Qt::ElideMiddle;
    link->color = colour(f.inactive() ? 31 : 6);
    link->setFullText(shortLink(upload.shareUrl));
    const bool usable = !f.inactive() && !upload.shareUrl.isEmpty();
    if (usable) {
        link->clickable = true;
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(tr("点击复制链接"));
        link->onClick = [this, link, url = upload.shareUrl] { copyWith(link, url); };
    }
    text->addWidget(link);

    auto* meta = new QHBoxLayout;
    meta->setContentsMargins(0, 0, 0, 0);
    meta->setSpacing(6);
    auto* statusLabel = new QLabel(status, row);
    statusLabel->setObjectName(QStringLiteral("historyUploadStatus"));
    statusLabel->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 11px; font-weight: 600; background: transparent; }")
            .arg(cssRgba(statusColour)));
    meta->addWidget(statusLabel);
    QStringList parts;
    const qint64 created = upload.createdAt < 1 ? nowMs : upload.createdAt;
    parts << QDateTime::fromMSecsSinceEpoch(created).toString(QStringLiteral("MM-dd HH:mm"));
    if (upload.size > 0)
        // Powers of 1024 named KB, MB, GB (Qt writes "kB").
        parts << QLocale()
                     .formattedDataSize(upload.size, 1, QLocale::DataSizeTraditionalFormat)
                     .replace(QStringLiteral("kB"), QStringLiteral("KB"));
    if (!f.inactive()) {
        if (upload.shareExpiresAt < 1) {
            parts << tr("永久");
        } else {
            const QString day
                = QDateTime::fromMSecsSinceEpoch(upload.shareExpiresAt).toString(QStringLiteral("MM-dd"));
            parts << (f.expired ? tr("%1 过期").arg(day) : tr("%1 到期").arg(day));
        }
        if (upload.hasPassword)
            parts << tr("有密码");
    }
    if (f.blocked || f.review)
        parts << (upload.blockReasons.isEmpty() ? tr("被举报")
                                                : upload.blockReasons.join(QStringLiteral("、")));
    auto* metaLabel = new ElidedLabel(row);
    metaLabel->setObjectName(QStringLiteral("historyUploadMeta"));
    metaLabel->color = f.blocked || f.review ? kRed : colour(31);
    metaLabel->setFullText(parts.join(QStringLiteral(" · ")));
    meta->addWidget(metaLabel, 1);
    text->addLayout(meta);
    h->addLayout(text, 1);

    const QString plain
        = QStringLiteral("QToolButton { background: transparent; border: none; border-radius: "
                         "7px; padding: 0; }QToolButton:hover { background: %1; }")
              .arg(cssRgba(colour(30, 0.1)));
    const auto button = [&](const QString& name, const QString& tip) {
        auto* b = new QToolButton(row);
        b->setObjectName(name);
        b->setFixedSize(26, 26);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(tip);
        h->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    const QString objectId = upload.objectId;
    if (upload.state != QLatin1String("deleted") && !objectId.isEmpty()) {
        auto* b = button(QStringLiteral("uploadRename"), tr("重命名云端文件…"));
        b->setIcon(cachedIcon(IconRef { QStringLiteral("ed_edit") }, colour(31), 15));
        b->setIconSize(QSize(15, 15));
        b->setStyleSheet(plain);
        connect(b, &QToolButton::clicked, this, [this, objectId] { rename(objectId); });
    }
    if (usable) {
        auto* b = button(QStringLiteral("uploadCopy"), tr("复制链接"));
        b->setIcon(cachedIcon(IconRef { QStringLiteral("ed_copy") }, colour(31), 15));
        b->setIconSize(QSize(15, 15));
        b->setStyleSheet(plain);
        connect(b, &QToolButton::clicked, this, [this, link, url = upload.shareUrl] { copyWith(link, url); });
    }
    auto* more = button(QStringLiteral("uploadMore"), tr("更多"));
    more->setText(QStringLiteral("⋯"));
    more->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-size: 16px; font-weight: 700; background: transparent; "
                       "border: none; border-radius: 7px; padding: 0; }QToolButton:hover { background: %2; }")
            .arg(cssRgba(colour(31)), cssRgba(colour(30, 0.1))));
    connect(more, &QToolButton::clicked, this, [this, objectId] { openMenu(objectId); });
    return row;
}

void HistoryUploadsCard::copyWith(ElidedLabel* link, const QString& url)
{
    setClipboardText(url);
    const QColor normal = link->color;
    link->setText(tr("已复制 ✓"));
    link->color = kGreen;
    link->update();
    QTimer::singleShot(kCopiedMs, link, [link, normal, url] {
        link->setText(shortLink(url));
        link->color = normal;
        link->update();
    });
}

void HistoryUploadsCard::copyLink(const QString& objectId)
{
    for (auto* link : m_card->findChildren<ElidedLabel*>(QStringLiteral("historyUploadLink"))) {
        const QWidget* row = link->parentWidget();
        if (row->property("objectId").toString() == objectId && !row->property("stale").toBool()
            && link->clickable) {
            copyWith(link, link->property("fullUrl").toString());
            return;
        }
    }
}

void HistoryUploadsCard::rename(const QString& objectId)
{
    const HistoryUpload* upload = uploadOf(objectId);
    if (!upload || !m_host)
        return;
    const HistoryRecord record = m_record;
    const QString current = upload->name;
    QPointer<HistoryUploadsCard> self(this);
    dialogs::askText(
        m_host, m_theme, tr("重命名云端文件"), tr("文件名称"), current,
        [self, record, objectId, current](const std::optional<QString>& answer) {
            if (!self || !answer)
                return;
            const QString name = answer->trimmed();
            if (!name.isEmpty() && name != current)
                Q_EMIT self->renameRequested(record, objectId, name);
        },
        m_host);
}

void HistoryUploadsCard::openMenu(const QString& objectId)
{
    const HistoryUpload* upload = uploadOf(objectId);
    if (!upload || !m_host)
        return;
    QWidget* top = m_host->window();
    if (!m_menu || m_menu->parentWidget() != top)
        m_menu = new MenuPanel(m_theme, top);
    const Flags f = flagsOf(*upload, QDateTime::currentMSecsSinceEpoch());
    const HistoryRecord record = m_record;
    QPointer<HistoryUploadsCard> self(this);
    const auto ask
        = [self, record, objectId](const QString& title, const QString& text, const QString& confirm,
              void (HistoryUploadsCard::*signal)(const HistoryRecord&, const QString&)) {
              if (!self || !self->m_host)
                  return;
              dialogs::ConfirmOptions options;
              options.confirmText = confirm;
              options.destructive = true;
              options.confirmIsDefault = false;
              dialogs::confirm(
                  self->m_host, self->m_theme, dialogs::Icon::Warning, title, text, options,
                  [self, record, objectId, signal](bool ok) {
                      if (ok && self)
                          Q_EMIT(self->*signal)(record, objectId);
                  },
                  self->m_host);
          };
    QList<MenuPanel::Item> items;
    const auto add
        = [&](const char* icon, const QString& text, const char* id, bool red, std::function<void()> action) {
              MenuPanel::Item item;
              item.icon = IconRef { QString::fromLatin1(icon) };
              item.text = text;
              item.id = QString::fromLatin1(id);
              item.danger = red;
              item.separatorBefore = !items.isEmpty() && (red || item.id == QLatin1String("uploadForget"));
              item.action = std::move(action);
              items << item;
          };
    if (!f.inactive()) {
        add("ed_link", tr("链接设置…"), "uploadSettings", false, [self, record, objectId] {
            if (self)
                Q_EMIT self->settingsRequested(record, objectId);
        });
        add("ed_close", tr("作废链接…"), "uploadRevoke", false, [ask] {
            ask(tr("作废链接"), tr("作废这条链接？访客将无法再打开，云端文件仍保留。"), tr("作废"),
                &HistoryUploadsCard::revokeRequested);
        });
    }
    if (!f.deleted && !f.review) {
        add("ed_trash", tr("从云端删除…"), "uploadDelete", true, [ask] {
            ask(tr("从云端删除"), tr("从云端删除这个文件？链接会立即失效，本机历史记录仍保留。"), tr("删除"),
                &HistoryUploadsCard::deleteRequested);
        });
    }
    if (f.inactive()) {
        add("ed_minus", tr("移除记录"), "uploadForget", false, [self, record, objectId] {
            if (self)
                Q_EMIT self->forgetRequested(record, objectId);
        });
    }
    m_menu->setTheme(m_theme);
    m_menu->setItems(items);
    QToolButton* anchor = nullptr;
    for (auto* row : m_card->findChildren<QWidget*>(QStringLiteral("historyUploadItem"))) {
        if (row->property("objectId").toString() == objectId && !row->property("stale").toBool())
            anchor = row->findChild<QToolButton*>(QStringLiteral("uploadMore"));
    }
    m_menu->updateGeometry();
    if (anchor)
        m_menu->toggleAt(anchor);
}

} // namespace kivrel::ui
