// The save page: the folder screenshots go to, the file-name template with
// its live preview, the image format and what a copy puts on the clipboard.
#include "config/SettingsStore.h"
#include "history/SaveService.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"
#include "ui/Dialogs.h"
#include "ui/FieldWidth.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kivrel::ui {
namespace {

struct FilenameVariable {
    const char* label;
    const char* token;
};

const FilenameVariable kFilenameVariables[] = {
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "年"), "{{yyyy}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "月"), "{{MM}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "日"), "{{dd}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "星期"), "{{ddd}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "时"), "{{HH}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "分"), "{{mm}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "秒"), "{{ss}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "上午 / 下午"), "{{AP}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "窗口标题"), "{{window}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "应用名"), "{{app}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "随机字符"), "{{random}}" },
    { QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "自增序号"), "{{index}}" },
};
constexpr int kOtherVariablesRow = 8;

// A typed folder as it is stored: "~" and "~/..." become the home folder's
// path; anything else stays as typed.
QString expandHome(const QString& typed)
{
    if (typed == QStringLiteral("~"))
        return QDir::homePath();
    if (typed.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + typed.mid(1);
    return typed;
}

// A field at rest shows the start of what it holds: a long name format or
// folder would otherwise show from its middle.
void showStart(QLineEdit* field)
{
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

// The folder and name fields are as wide as their placeholder needs, within
// these bounds.
constexpr int kFolderFieldWidth = 220;
constexpr int kNameFieldWidth = 240;
constexpr int kWidestField = 400;

QWidget* fieldRow(QWidget* parent, QLineEdit* field, QPushButton* button)
{
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    button->setFocusPolicy(Qt::NoFocus);
    box->addWidget(field, 1);
    box->addWidget(button, 0);
    return row;
}

} // namespace

QWidget* SettingsWindow::buildSave()
{
    auto* locationCard = new SettingsCard(this);
    m_savePathEdit
        = new FittingLineEdit(kFolderFieldWidth, kWidestField, FittingLineEdit::Fit::Placeholder, this);
    m_savePathEdit->setObjectName(QStringLiteral("savePath"));
    m_savePathEdit->setPlaceholderText(tr("未指定：每次保存时询问位置"));
    auto* choose = new QPushButton(tr("选择…"), this);
    // The folder row, with room under it for what is wrong with a folder.
    auto* folder = new QWidget(this);
    auto* folderBox = new QVBoxLayout(folder);
    folderBox->setContentsMargins(0, 0, 0, 0);
    folderBox->setSpacing(4);
    folderBox->addWidget(fieldRow(folder, m_savePathEdit, choose));
    m_savePathHint = new QLabel(folder);
    m_savePathHint->setObjectName(QStringLiteral("savePathHint"));
    m_savePathHint->setWordWrap(true);
    m_savePathHint->hide();
    folderBox->addWidget(m_savePathHint);
    m_savePathHint->setProperty("role", QStringLiteral("hint"));
    locationCard->addRow(tr("保存位置"), QString(), folder);
    connect(m_savePathEdit, &QLineEdit::editingFinished, this, &SettingsWindow::onSaveFolderEdited);
    connect(m_savePathEdit, &QLineEdit::editingFinished, this, [this] { showStart(m_savePathEdit); });
    connect(choose, &QPushButton::clicked, this, [this] {
        dialogs::pickDirectory(
            this, tr("选择保存目录"), m_savePathEdit->text(),
            [this](const QString& directory) { onSaveFolderChosen(directory); }, this);
    });
    m_directSaveSwitch = makeSwitch(QStringLiteral("saveToSpecifiedPath"));
    locationCard->addRow(
        tr("直接保存到上面的位置"), tr("需先指定文件夹；关闭后每次询问位置。"), m_directSaveSwitch);
    connect(m_directSaveSwitch, &QAbstractButton::toggled, this, &SettingsWindow::onDirectSaveToggled);

    auto* namingCard = new SettingsCard(this);
    m_filenameEdit
        = new FittingLineEdit(kNameFieldWidth, kWidestField, FittingLineEdit::Fit::Placeholder, this);
    m_filenameEdit->setObjectName(QStringLiteral("filename"));
    m_filenamePreview = new QLabel(this);
    m_filenamePreview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(m_filenameEdit, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_filenameEdit->text();
        edit([&](SettingsConfig& c) { c.filenameFormat = text; });
        updateFilenamePreview();
        showStart(m_filenameEdit);
    });
    connect(m_filenameEdit, &QLineEdit::textChanged, this, &SettingsWindow::updateFilenamePreview);
    auto* insert = new QPushButton(tr("插入变量"), this);
    insert->setObjectName(QStringLiteral("insertFilenameVar"));
    connect(insert, &QPushButton::clicked, this, [this, insert] { showFilenameVariables(insert); });
    namingCard->addRow(tr("文件名格式"), tr("点「插入变量」添加。"), fieldRow(this, m_filenameEdit, insert));
    namingCard->addRow(tr("预览"), QString(), m_filenamePreview);
    // The preview shows the name a save would get now, so it follows the
    // clock while the window shows.
    m_previewClock = new QTimer(this);
    m_previewClock->setInterval(500);
    connect(m_previewClock, &QTimer::timeout, this, [this] {
        if (m_filenamePreview->isVisible())
            updateFilenamePreview();
    });
    if (isVisible())
        m_previewClock->start();
    m_filenameUtcSwitch = fieldSwitch(QStringLiteral("filenameUseUtc"), &SettingsConfig::filenameUseUtc);
    connect(m_filenameUtcSwitch, &QAbstractButton::toggled, this, &SettingsWindow::updateFilenamePreview);
    namingCard->addRow(tr("文件名使用 UTC 时间"), QString(), m_filenameUtcSwitch);
    namingCard->addRow(tr("HiDPI (2×) 截图文件名加 @2x"), QString(),
        fieldSwitch(QStringLiteral("retinaSuffix"), &SettingsConfig::retinaSuffix));
    m_imageFormatCombo = makeCombo(QStringLiteral("imageFormat"));
    m_imageFormatCombo->addItem(QStringLiteral("PNG"), QStringLiteral("png"));
    m_imageFormatCombo->addItem(QStringLiteral("JPG"), QStringLiteral("jpg"));
    namingCard->addRow(tr("图片格式"), QString(), m_imageFormatCombo);
    connect(m_imageFormatCombo, &QComboBox::activated, this, [this](int i) {
        const QString format = m_imageFormatCombo->itemData(i).toString();
        edit([&](SettingsConfig& c) { c.imageFormat = format; });
        updateFilenamePreview();
    });

    auto* outputCard = new SettingsCard(this);
    outputCard->addRow(tr("HiDPI (2×) 截图缩放到 1x"), QString(),
        fieldSwitch(QStringLiteral("scaleRetinaTo1x"), &SettingsConfig::scaleRetinaTo1x));
    outputCard->addRow(tr("给截图加 1px 边框"), QString(),
        fieldSwitch(QStringLiteral("addImageBorder"), &SettingsConfig::addImageBorder));
    m_clipboardCombo = makeCombo(QStringLiteral("clipboardFormat"));
    m_clipboardCombo->addItem(tr("仅图像"), QStringLiteral("image"));
    m_clipboardCombo->addItem(tr("图像 + 文件"), QStringLiteral("imageAndFile"));
    m_clipboardCombo->addItem(tr("仅文件"), QStringLiteral("file"));
    outputCard->addRow(tr("复制到剪贴板的形式"), tr("带文件适合粘贴到聊天 / 文件管理器。"), m_clipboardCombo);
    connect(m_clipboardCombo, &QComboBox::activated, this, [this](int i) {
        const QString format = m_clipboardCombo->itemData(i).toString();
        edit([&](SettingsConfig& c) { c.clipboardFormat = format; });
    });

    return wrapPage(tr("保存"),
        { sectionLabel(tr("保存位置")), locationCard, sectionLabel(tr("文件命名")), namingCard,
            sectionLabel(tr("输出")), outputCard });
}

void SettingsWindow::fitSaveFields()
{
    showStart(m_savePathEdit);
    showStart(m_filenameEdit);
}

void SettingsWindow::setSaveFolderHint(const QString& text)
{
    m_savePathHint->setText(text);
    m_savePathHint->setVisible(!text.isEmpty());
}

void SettingsWindow::onSaveFolderEdited()
{
    const QString typed = m_savePathEdit->text().trimmed();
    const QString path = expandHome(typed);
    // Saving needs a whole path: a relative one would land wherever the
    // process happens to run, so it is refused rather than kept.
    if (!path.isEmpty() && !QDir::isAbsolutePath(path)) {
        setSaveFolderHint(tr("请填写完整路径（以 / 或 ~ 开头）。"));
        return;
    }
    if (path != typed)
        m_savePathEdit->setText(path);
    const QFileInfo info(path);
    if (path.isEmpty())
        setSaveFolderHint(QString());
    else if (!info.exists())
        setSaveFolderHint(tr("这个文件夹不存在。"));
    else if (!info.isDir() || !info.isWritable())
        setSaveFolderHint(tr("无法写入这个文件夹。"));
    else
        setSaveFolderHint(QString());
    if (m_store->config().savePath == path)
        return;
    edit([&](SettingsConfig& c) {
        c.savePath = path;
        c.saveToSpecifiedPath = !path.isEmpty();
    });
    const QSignalBlocker blocker(m_directSaveSwitch);
    m_directSaveSwitch->setChecked(m_store->config().saveToSpecifiedPath);
}

void SettingsWindow::onSaveFolderChosen(const QString& directory)
{
    if (directory.isEmpty())
        return;
    m_savePathEdit->setText(directory);
    showStart(m_savePathEdit);
    setSaveFolderHint(QString());
    edit([&](SettingsConfig& c) {
        c.savePath = directory;
        c.saveToSpecifiedPath = true;
    });
    const QSignalBlocker blocker(m_directSaveSwitch);
    m_directSaveSwitch->setChecked(true);
}

void SettingsWindow::onDirectSaveToggled(bool on)
{
    if (on && m_savePathEdit->text().trimmed().isEmpty()) {
        // No folder yet: one is chosen first, and choosing turns this on.
        {
            const QSignalBlocker blocker(m_directSaveSwitch);
            m_directSaveSwitch->setChecked(false);
        }
        if (m_syncing)
            return;
        dialogs::pickDirectory(
            this, tr("选择保存目录"), QString(),
            [this](const QString& directory) { onSaveFolderChosen(directory); }, this);
        return;
    }
    edit([on](SettingsConfig& c) { c.saveToSpecifiedPath = on; });
}

void SettingsWindow::showFilenameVariables(QWidget* anchor)
{
    QWidget* host = window();
    if (!m_popupMenu || m_popupMenu->parentWidget() != host)
        m_popupMenu = new MenuPanel(m_theme, host);
    QList<MenuPanel::Item> items;
    for (int i = 0; i < static_cast<int>(std::size(kFilenameVariables)); ++i) {
        MenuPanel::Item item;
        item.text = tr(kFilenameVariables[i].label);
        if (i == 0)
            item.section = tr("时间");
        if (i == kOtherVariablesRow) {
            item.section = tr("其它");
            item.separatorBefore = true;
        }
        const QString token = QString::fromLatin1(kFilenameVariables[i].token);
        item.action = [this, token] {
            m_filenameEdit->setText(m_filenameEdit->text() + token);
            const QString text = m_filenameEdit->text();
            edit([&](SettingsConfig& c) { c.filenameFormat = text; });
            updateFilenamePreview();
            showStart(m_filenameEdit);
        };
        items.append(item);
    }
    m_popupMenu->setTheme(m_theme);
    m_popupMenu->setItems(items);
    m_popupMenu->toggleAt(anchor);
}

void SettingsWindow::updateFilenamePreview()
{
    if (!m_filenamePreview)
        return;
    FilenameContext context;
    context.windowTitle = tr("示例窗口");
    context.appName = tr("示例应用");
    context.index = m_store->config().filenameCounter + 1;
    context.useUtc = m_filenameUtcSwitch && m_filenameUtcSwitch->isChecked();
    const QString name
        = SaveService::expandFilenameTemplate(m_filenameEdit->text(), QDateTime::currentDateTime(), context);
    const QString extension = m_imageFormatCombo->currentData().toString();
    // A long template would push the card wider than the window.
    const QString text = QStringLiteral("%1.%2").arg(name, extension);
    m_filenamePreview->setText(m_filenamePreview->fontMetrics().elidedText(text, Qt::ElideMiddle, 320));
    m_filenamePreview->setToolTip(text);
}

} // namespace kivrel::ui
