#include "edit/window/EditHomeWindow.h"

#include "edit/window/ImageFiles.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryTrashCard.h"
#include "platform/GuiThread.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/IconCache.h"
#include "ui/MenuPanel.h"
#include "ui/PanelStyle.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"
#include "ui/WindowDragBar.h"
#include "ui/WidgetTree.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivrel::ui {

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The large target that opens the file panel; images may be dropped on the
// whole window.
class DropZone : public QWidget {
public:
    DropZone(const Theme& theme, QWidget* parent)
        : QWidget(parent)
        , theme(theme)
    {
        setObjectName(QStringLiteral("editHomeDropZone"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(200);
        setAttribute(Qt::WA_Hover);
    }

    std::function<void()> onClick;
    Theme theme;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool hovered = underMouse();
        QPen outline(hovered ? theme.accent : theme.valueFill, 1.6);
        outline.setDashPattern({ 4, 4 });
        painter.setPen(outline);
        painter.setBrush(hovered ? withAlpha(theme.accent, theme.dark ? 0.12 : 0.05) : theme.controlFill);
        painter.drawRoundedRect(r, 18, 18);

        const QPointF centre(r.center().x(), r.center().y() - 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(theme.accent, theme.dark ? 0.24 : 0.12));
        painter.drawEllipse(centre, 30, 30);
        const QIcon icon = cachedIcon(IconRef { QStringLiteral("ed_addImage") }, theme.accent, 30);
        icon.paint(&painter, QRect(int(centre.x()) - 15, int(centre.y()) - 15, 30, 30));

        QFont font = this->font();
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(theme.primaryText);
        painter.drawText(QRectF(r.left(), centre.y() + 40, r.width(), 24), Qt::AlignCenter,
            QObject::tr("点击选择图片，或把图片拖到这里"));
        font.setPixelSize(12);
        font.setWeight(QFont::Normal);
        painter.setFont(font);
        painter.setPen(theme.secondaryText);
        painter.drawText(QRectF(r.left(), centre.y() + 66, r.width(), 20), Qt::AlignCenter,
            QObject::tr("支持 PNG / JPG / WebP / BMP / GIF"));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// The time a history entry shows (its edit when later than its capture).
QString entryTime(const HistoryRecord& record)
{
    return QDateTime::fromMSecsSinceEpoch(record.activityMs())
        .toLocalTime()
        .toString(QStringLiteral("MM-dd HH:mm:ss"));
}

} // namespace

EditHomeWindow::EditHomeWindow(const QString& historyDirectory, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_dir(historyDirectory)
    , m_theme(theme)
{
    setWindowTitle(tr("图片编辑"));
    m_storePool = new QThreadPool(this);
    m_storePool->setMaxThreadCount(1);
    m_trashCard = new HistoryTrashCard(m_theme, this);
    connect(m_trashCard, &HistoryTrashCard::undoRequested, this, &EditHomeWindow::undoDelete);
    setAcceptDrops(true);
    setWindowFlag(Qt::FramelessWindowHint, true);
    setContentsMargins(0, 0, 0, 0);
    m_chrome = new WindowChrome(this, m_theme, 40, false);
    setObjectName(QStringLiteral("studioWindow"));
    setAttribute(Qt::WA_StyledBackground);
    resize(820, 640);
    setMinimumSize(560, 460);
    restyle();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 44, 36, 24);
    layout->setSpacing(16);
    m_dragBar = new WindowDragBar(this);
    m_dragBar->setGeometry(0, 0, width(), 40);

    auto* header = new QVBoxLayout();
    header->setSpacing(2);
    auto* title = new QLabel(tr("图片编辑"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setProperty("role", QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("font-size: 22px;"));
    header->addWidget(title);
    auto* subtitle = new QLabel(tr("选一张图片开始：加背景、裁剪、拼接、标注，一次完成。"), this);
    subtitle->setProperty("role", QStringLiteral("hint"));
    header->addWidget(subtitle);
    layout->addLayout(header);

    auto* zone = new DropZone(m_theme, this);
    zone->onClick = [this] { chooseFile(); };
    layout->addWidget(zone, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* choose = new ActionButton(
        tr("选择图片"), IconRef { QStringLiteral("ed_folder") }, ActionButton::Primary, m_theme, this);
    choose->setObjectName(QStringLiteral("editHomeChoose"));
    choose->setMinimumHeight(36);
    connect(choose, &QToolButton::clicked, this, &EditHomeWindow::chooseFile);
    auto* clipboard = new ActionButton(
        tr("从剪贴板打开"), IconRef { QStringLiteral("ed_clipboard") }, ActionButton::Outline, m_theme, this);
    clipboard->setObjectName(QStringLiteral("editHomeClipboard"));
    clipboard->setMinimumHeight(36);
    connect(clipboard, &QToolButton::clicked, this, &EditHomeWindow::useClipboard);
    buttons->addWidget(choose);
    buttons->addWidget(clipboard);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("editHomeStatus"));
    m_status->setProperty("role", QStringLiteral("hint"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    layout->addWidget(m_status);
    layout->addSpacing(6);

    auto* section = new QHBoxLayout();
    auto* recent = new QLabel(tr("最近的截图"), this);
    recent->setProperty("role", QStringLiteral("section"));
    section->addWidget(recent);
    section->addStretch(1);
    m_showAll = new ActionButton(
        tr("查看全部"), IconRef { QStringLiteral("ed_chevronDown") }, ActionButton::Ghost, m_theme, this);
    m_showAll->setObjectName(QStringLiteral("editHomeShowAll"));
    connect(m_showAll, &QToolButton::clicked, this, &EditHomeWindow::showAllHistoryRequested);
    section->addWidget(m_showAll);
    layout->addLayout(section);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("editHomeList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(168, 108));
    m_list->setGridSize(QSize(204, 168));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumHeight(190);
    m_list->setSpacing(0);
    // An entry without its picture says so under the time, in the room the
    // picture would take.
    m_list->setWordWrap(true);
    connect(m_list, &QListWidget::itemActivated, this, &EditHomeWindow::openItem);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &EditHomeWindow::openItem);
    // The menu opens once the right press is over: the press still making
    // its way to the list would close it at once.
    connect(m_list, &QListWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { QTimer::singleShot(0, this, [this, pos] { openMenu(pos); }); });
    layout->addWidget(m_list, 1);

    m_emptyLabel = new QLabel(tr("还没有截图历史。截一张图，它就会出现在这里。"), this);
    m_emptyLabel->setObjectName(QStringLiteral("editHomeEmpty"));
    m_emptyLabel->setProperty("role", QStringLiteral("hint"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_emptyLabel, 1);

    // The captures are read each time the page shows.
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

void EditHomeWindow::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_chrome->setTheme(theme);
    giveTheme<DropZone>(this, theme);
    giveTheme<ActionButton>(this, theme);
    if (m_menu)
        m_menu->setTheme(theme);
    m_trashCard->theme = theme;
    m_trashCard->update();
    restyle();
}

void EditHomeWindow::restyle()
{
    setStyleSheet(QStringLiteral("QWidget#studioWindow { background: %1; }")
                      .arg(cssRgba(m_theme.dark ? m_theme.sunkenSurface : m_theme.surface))
        + panelStyleSheet(m_theme)
        + QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"
                         "QListWidget::item { background: %1; border: 1px solid %2; border-radius: 14px; "
                         "padding: 8px; margin: 5px; color: %3; }"
                         "QListWidget::item:hover { border-color: %4; }"
                         "QListWidget::item:selected { border: 1.5px solid %5; background: %1; color: %3; }")
              .arg(cssRgba(m_theme.controlFill), cssRgba(m_theme.surfaceBorder),
                  cssRgba(m_theme.secondaryText),
                  cssRgba(withAlpha(m_theme.accent, m_theme.accent.alphaF() / 2)), cssRgba(m_theme.accent)));
}

EditHomeWindow::~EditHomeWindow() = default;

void EditHomeWindow::reloadHistory()
{
    m_list->clear();
    const CaptureHistory history(m_dir);
    const QList<HistoryRecord> records = history.loadAll();
    m_showAll->setText(
        records.size() <= kRecentCount ? tr("查看全部") : tr("查看全部（%1）").arg(records.size()));
    m_showAll->setToolTip(m_showAll->text());
    m_showAll->updateGeometry();
    for (qsizetype i = 0; i < records.size() && i < kRecentCount; ++i) {
        const HistoryRecord& record = records.at(i);
        auto* item = new QListWidgetItem();
        const QString time = entryTime(record);
        item->setData(Qt::UserRole, qlonglong(record.id));
        const QImage thumb = history.loadThumbnail(record);
        if (thumb.isNull()) {
            item->setText(tr("%1（图像缺失）").arg(time));
        } else {
            item->setText(time);
            QImage icon = thumb.scaled(QSize(168, 108), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            icon.setDevicePixelRatio(1);
            item->setIcon(QIcon(QPixmap::fromImage(icon)));
        }
        item->setSizeHint(QSize(196, 160));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_list->addItem(item);
    }
    m_list->setVisible(m_list->count() > 0);
    m_emptyLabel->setVisible(m_list->count() == 0);
}

MenuPanel* EditHomeWindow::menu() const
{
    return m_menu;
}

int EditHomeWindow::historyCount() const
{
    return m_list->count();
}

void EditHomeWindow::openItem(QListWidgetItem* item)
{
    if (!item || m_opening)
        return;
    m_opening = true;
    // A double-click reports both an activation and a double-click.
    QTimer::singleShot(0, this, [this] { m_opening = false; });
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    const QList<HistoryRecord> records = CaptureHistory(m_dir).loadAll();
    for (const HistoryRecord& record : records) {
        if (record.id == id) {
            Q_EMIT historyChosen(record);
            return;
        }
    }
}

void EditHomeWindow::setStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

void EditHomeWindow::choose(const QImage& image)
{
    setStatus({});
    Q_EMIT imageChosen(image);
}

void EditHomeWindow::chooseFile()
{
    dialogs::openFile(
        this, tr("选择要编辑的图片"), QString(), editableImageFilter(),
        [this](const QString& path) {
            if (path.isEmpty())
                return;
            QString why;
            const QImage image = readEditableImage(path, &why);
            if (image.isNull()) {
                setStatus(tr("无法打开 %1：%2").arg(QFileInfo(path).fileName(), why));
                return;
            }
            choose(image);
        },
        this);
}

void EditHomeWindow::useClipboard()
{
    const QImage image = QApplication::clipboard()->image(QClipboard::Clipboard);
    if (image.isNull()) {
        setStatus(tr("剪贴板里没有图片"));
        return;
    }
    choose(image);
}

void EditHomeWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void EditHomeWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            const QImage image = readEditableImage(url.toLocalFile());
            if (!image.isNull()) {
                choose(image);
                event->acceptProposedAction();
                return;
            }
        }
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            choose(image);
            event->acceptProposedAction();
            return;
        }
    }
    if (data->hasUrls())
        setStatus(skippedFilesText(int(data->urls().size())));
}

void EditHomeWindow::openMenu(const QPoint& pos)
{
    QListWidgetItem* item = m_list->itemAt(pos);
    if (!item)
        return;
    QWidget* host = window();
    if (!m_menu || m_menu->parentWidget() != host)
        m_menu = new MenuPanel(m_theme, host);
    m_menu->setTheme(m_theme);
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    MenuPanel::Item entry;
    entry.icon = IconRef { QStringLiteral("ed_trash") };
    entry.text = tr("删除这条历史");
    entry.danger = true;
    entry.id = QStringLiteral("deleteHistoryItem");
    entry.action = [this, id] { deleteRecord(id); };
    m_menu->setItems({ entry });
    m_menu->showAt(m_list->viewport()->mapToGlobal(pos));
}

void EditHomeWindow::changeStore(std::function<void(const QString&)> change, std::function<void()> done)
{
    const QPointer<EditHomeWindow> self(this);
    m_storePool->start([self, dir = m_dir, change = std::move(change), done = std::move(done)] {
        {
            QMutexLocker lock(&historyMutex());
            change(dir);
        }
        platform::onGuiThread(self, [done](EditHomeWindow*) { done(); });
    });
}

void EditHomeWindow::deleteRecord(qint64 id)
{
    auto moved = std::make_shared<int>(0);
    changeStore([id, moved](const QString& dir) { *moved = CaptureHistory(dir).moveToTrash({ id }); },
        [this, id, moved] {
            Q_EMIT historyDeleted(id);
            if (*moved > 0)
                m_trashCard->showMoved(*moved);
            reloadHistory();
        });
}

void EditHomeWindow::undoDelete()
{
    m_trashCard->hide();
    auto restored = std::make_shared<QList<qint64>>();
    changeStore([restored](const QString& dir) { *restored = CaptureHistory(dir).restoreLastTrashed(); },
        [this, restored] {
            if (restored->isEmpty())
                return;
            Q_EMIT historyRestored(*restored);
            reloadHistory();
        });
}

void EditHomeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoDelete();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditHomeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_dragBar->setGeometry(0, 0, width(), 40);
    m_dragBar->raise();
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

void EditHomeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reloadHistory();
}

} // namespace kivrel::ui
