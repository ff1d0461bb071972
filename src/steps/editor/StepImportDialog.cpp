#include "steps/editor/StepImportDialog.h"

#include "platform/GuiThread.h"
#include "steps/ExportItem.h"
#include "steps/StepDocStore.h"
#include "ui/Dialogs.h"
#include "ui/PanelStyle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QVBoxLayout>

#include <vector>

namespace kivrel::ui {

namespace {

constexpr QSize kIconSize(64, 40);

QString styleSheetFor(const Theme& t)
{
    return QStringLiteral(
               "QMessageBox, QInputDialog { background: %1; }QLabel { color: %2; background: transparent; "
               "font-size: "
               "13px; }QPushButton { color: %2; background: %3; border: none; border-radius: 9px; padding: "
               "7px 18px; "
               "min-width: 64px; font-size: 13px; }QPushButton:hover { background: %4; }QPushButton:default "
               "{ "
               "background: %5; color: white; }QLineEdit { color: %2; background: %3; border: 1px solid %6; "
               "border-radius: 8px; padding: 5px 8px; }")
               .arg(cssRgba(t.surface), cssRgba(t.primaryText), cssRgba(t.controlFill),
                   cssRgba(t.controlHoverFill), cssRgba(t.accent), cssRgba(t.surfaceBorder))
        + QStringLiteral(
            "QDialog { background: %1; }QCheckBox { color: %2; font-size: 13px; spacing: 8px; }QComboBox { "
            "color: %2; background: %3; border: 1px solid %4; border-radius: 8px; padding: 5px 8px; "
            "}QComboBox "
            "QAbstractItemView { color: %2; background: %1; selection-background-color: %5; }QListWidget { "
            "color: %2; background: %3; border: 1px solid %4; border-radius: 10px; outline: none; "
            "}QListWidget::item { padding: 6px 8px; }QListWidget::item:selected { background: %6; color: %2; "
            "}")
              .arg(cssRgba(t.surface), cssRgba(t.primaryText), cssRgba(t.controlFill),
                  cssRgba(t.surfaceBorder), cssRgba(t.accent), cssRgba(t.controlHoverFill));
}

int visibleSteps(const steps::StepDocument& doc)
{
    return int(std::count_if(
        doc.steps.cbegin(), doc.steps.cend(), [](const steps::Step& step) { return !step.hidden; }));
}

QString guideName(const steps::StepDocument& doc, const QString& dir)
{
    return doc.title.isEmpty() ? QFileInfo(dir).fileName() : doc.title;
}

// The offer's line for a guide; built on the worker too.
QString offerLabel(const steps::StepDocument& doc, const QString& dir)
{
    return QCoreApplication::translate("kivrel::ui::StepImportDialog", "%1（%2 步）")
        .arg(guideName(doc, dir))
        .arg(visibleSteps(doc));
}

} // namespace

StepImportDialog::StepImportDialog(
    const Theme& theme, const QString& guidesRoot, const QString& currentDocDir, QWidget* parent)
    : QDialog(parent)
    , m_currentDir(QFileInfo(currentDocDir).absoluteFilePath())
{
    setObjectName(QStringLiteral("stepImportDialog"));
    setWindowTitle(tr("从其他指南导入步骤"));
    setMinimumSize(460, 420);
    setStyleSheet(styleSheetFor(theme));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    auto* top = new QHBoxLayout;
    m_docs = new QComboBox(this);
    m_docs->setObjectName(QStringLiteral("importDocs"));
    m_docs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    top->addWidget(m_docs, 1);
    auto* browseButton = new QPushButton(tr("选择文件夹…"), this);
    browseButton->setObjectName(QStringLiteral("importBrowse"));
    top->addWidget(browseButton);
    layout->addLayout(top);
    m_steps = new QListWidget(this);
    m_steps->setObjectName(QStringLiteral("importSteps"));
    m_steps->setIconSize(kIconSize);
    layout->addWidget(m_steps, 1);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* checks = new QHBoxLayout;
    auto* all = new QPushButton(tr("全选"), this);
    all->setObjectName(QStringLiteral("importAll"));
    auto* none = new QPushButton(tr("全不选"), this);
    none->setObjectName(QStringLiteral("importNone"));
    checks->addWidget(all);
    checks->addWidget(none);
    checks->addStretch(1);
    layout->addLayout(checks);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("导入"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    // Text only, as the dialog's other buttons: the style's stock icons
    // for Ok and Cancel do not belong to the theme.
    for (QAbstractButton* button : buttons->buttons())
        button->setIcon(QIcon());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_docs, &QComboBox::currentIndexChanged, this, &StepImportDialog::reloadSteps);
    connect(browseButton, &QPushButton::clicked, this, &StepImportDialog::browse);
    connect(all, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    loadGuides(guidesRoot);
}

struct StepImportDialog::Offer {
    QString dir;
    QString label;
    steps::StepDocument doc;
};

// Up to thirty doc.json files of a few hundred steps each, read on workers
// so that the dialog shows at once: the newest readable guide first, whose
// steps are listed while the others are read side by side; offered in the
// folders' order whichever is read first. The answer of a closed dialog is
// dropped.
void StepImportDialog::loadGuides(const QString& guidesRoot)
{
    m_loadingGuides = true;
    const QPointer<StepImportDialog> guard(this);
    const QString current = m_currentDir;
    QThreadPool::globalInstance()->start([guard, guidesRoot, current] {
        QStringList dirs = steps::StepDocStore::recentDocs(guidesRoot, kOfferedGuides);
        dirs.removeIf([&](const QString& dir) { return QFileInfo(dir).absoluteFilePath() == current; });
        QList<Offer> newest;
        steps::StepDocument first;
        qsizetype rest = 0;
        while (rest < dirs.size() && newest.isEmpty()) {
            const QString& dir = dirs.at(rest++);
            if (steps::StepDocStore::load(dir, &first))
                newest.append({ dir, offerLabel(first, dir), first });
            else
                first = {};
        }
        const bool more = rest < dirs.size();
        platform::onGuiThread(guard, [newest, more](StepImportDialog* d) { d->addOffers(newest, more); });
        if (!more)
            return;
        const int count = int(dirs.size() - rest);
        std::vector<steps::StepDocument> docs(count);
        std::vector<char> read(count, 0);
        steps::exportdetail::parallelFor(
            count, [&](int i) { read[i] = steps::StepDocStore::load(dirs.at(rest + i), &docs[i]) ? 1 : 0; });
        QList<Offer> offers;
        for (int i = 0; i < count; ++i) {
            if (read[i])
                offers.append(
                    { dirs.at(rest + i), offerLabel(docs[i], dirs.at(rest + i)), std::move(docs[i]) });
        }
        platform::onGuiThread(guard, [offers](StepImportDialog* d) { d->addOffers(offers, false); });
    });
}

void StepImportDialog::addOffers(const QList<Offer>& offers, bool more)
{
    m_loadingGuides = more;
    if (m_closed)
        return;
    // A folder picked meanwhile stays chosen; the offers go before it, after
    // those offered already.
    const QString picked = sourceDir();
    for (const Offer& offer : offers)
        m_read.insert(offer.dir, offer.doc);
    {
        const QSignalBlocker blocker(m_docs);
        for (const Offer& offer : offers) {
            if (m_docs->findData(offer.dir) < 0)
                m_docs->insertItem(m_offered++, offer.label, offer.dir);
        }
        if (!picked.isEmpty())
            m_docs->setCurrentIndex(m_docs->findData(picked));
        else if (m_docs->count() > 0)
            m_docs->setCurrentIndex(0);
    }
    if (picked.isEmpty())
        reloadSteps();
}

StepImportDialog::~StepImportDialog() = default;

void StepImportDialog::done(int result)
{
    m_closed = true;
    ++m_generation;
    QDialog::done(result);
}

void StepImportDialog::reloadSteps()
{
    m_steps->clear();
    ++m_generation;
    m_pendingIcons = 0;
    const QString dir = sourceDir();
    if (dir.isEmpty()) {
        if (m_loadingGuides) {
            m_status->clear();
            return;
        }
        m_status->setText(tr("还没有其他的操作指南。可以点「选择文件夹…」指定一份。"));
        return;
    }
    steps::StepDocument doc;
    if (const auto read = m_read.constFind(dir); read != m_read.cend())
        doc = *read;
    else if (!steps::StepDocStore::load(dir, &doc)) {
        m_status->setText(tr("读不出这份操作指南"));
        return;
    }
    m_status->clear();
    QList<std::pair<int, QString>> icons; // row, image name
    for (int i = 0; i < doc.steps.size(); ++i) {
        const steps::Step& step = doc.steps.at(i);
        QString label = step.title.isEmpty() ? tr("（无标题）") : step.title;
        if (step.image.isEmpty())
            label = (step.callout != steps::Callout::Plain ? tr("[提示块] ") : tr("[文字] ")) + label;
        auto* item = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(label), m_steps);
        item->setData(Qt::UserRole, step.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        if (!step.image.isEmpty())
            icons.append({ i, step.image });
    }
    if (icons.isEmpty())
        return;
    // The pictures are read on a worker, a few at a time reaching the list,
    // so that a long guide lists its steps at once.
    m_pendingIcons = int(icons.size());
    const QPointer<StepImportDialog> guard(this);
    const quint64 generation = m_generation;
    const qreal ratio = devicePixelRatioF();
    QThreadPool::globalInstance()->start([guard, generation, dir, icons, ratio] {
        for (const auto& icon : icons) {
            // Named copies: a lambda cannot take a structured binding before
            // clang 16.
            const int row = icon.first;
            const QString& name = icon.second;
            const QSize box = kIconSize * ratio;
            QImage image = steps::StepDocStore::readImage(dir, name, box * 2);
            if (!image.isNull()) {
                image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                image.setDevicePixelRatio(ratio);
            }
            platform::onGuiThread(guard, [generation, row, image](StepImportDialog* d) {
                if (generation != d->m_generation)
                    return;
                --d->m_pendingIcons;
                if (QListWidgetItem* item = d->m_steps->item(row); item && !image.isNull())
                    item->setIcon(QIcon(QPixmap::fromImage(image)));
            });
        }
    });
}

bool StepImportDialog::setSource(const QString& dir)
{
    steps::StepDocument doc;
    const bool read = steps::StepDocStore::load(dir, &doc);
    return showSource(dir, doc, read);
}

bool StepImportDialog::showSource(const QString& dir, const steps::StepDocument& doc, bool read)
{
    if (!read) {
        m_status->setText(tr("这个文件夹里没有操作指南（缺少 doc.json）"));
        return false;
    }
    m_read.insert(dir, doc);
    int index = m_docs->findData(dir);
    if (index < 0) {
        m_docs->addItem(offerLabel(doc, dir), dir);
        index = m_docs->count() - 1;
    }
    if (index == m_docs->currentIndex())
        reloadSteps();
    else
        m_docs->setCurrentIndex(index);
    return true;
}

QString StepImportDialog::sourceDir() const
{
    return m_docs->currentData().toString();
}

QList<QString> StepImportDialog::selectedIds() const
{
    QList<QString> ids;
    for (int i = 0; i < m_steps->count(); ++i) {
        if (m_steps->item(i)->checkState() == Qt::Checked)
            ids.append(m_steps->item(i)->data(Qt::UserRole).toString());
    }
    return ids;
}

QString StepImportDialog::statusText() const
{
    return m_status->text();
}

void StepImportDialog::setAllChecked(bool checked)
{
    for (int i = 0; i < m_steps->count(); ++i)
        m_steps->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void StepImportDialog::browse()
{
    dialogs::pickDirectory(
        this, tr("选择一份操作指南的文件夹"), QString(),
        [this](const QString& dir) {
            if (dir.isEmpty())
                return;
            // Read on a worker: the folder may hold any doc.json up to the
            // reader's bound. A dialog closed meanwhile drops the answer.
            const QPointer<StepImportDialog> guard(this);
            QThreadPool::globalInstance()->start([guard, dir] {
                steps::StepDocument doc;
                const bool read = steps::StepDocStore::load(dir, &doc);
                platform::onGuiThread(guard, [dir, doc, read](StepImportDialog* d) {
                    if (!d->m_closed)
                        d->showSource(dir, doc, read);
                });
            });
        },
        this);
}

} // namespace kivrel::ui
