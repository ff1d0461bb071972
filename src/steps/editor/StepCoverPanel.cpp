// The guide's cover in the step editor: the "封面" row above the step list,
// the cover page preview in the centre, the cover panel at the side, and
// setCover(), the one writer of the cover and its logo file.

#include "steps/StepDocStore.h"
#include "steps/editor/StepCoverPreview.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepListView.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/IconCache.h"
#include "ui/PanelBuilders.h"
#include "ui/PanelStyle.h"
#include "ui/ToggleSwitch.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivrel::ui {

namespace {

const QString kCoverLogoName = QStringLiteral("cover-logo.png");

// The row above the step list that shows the cover.
class CoverRow : public QToolButton {
public:
    CoverRow(const Theme& theme, QWidget* parent)
        : QToolButton(parent)
        , theme(theme)
    { }

    Theme theme;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool checked = isChecked();
        if (checked) {
            QColor fill = theme.accent;
            fill.setAlphaF(theme.dark ? 0.22f : 0.12f);
            p.setBrush(fill);
            p.setPen(QPen(theme.accent, 1.2));
        } else {
            p.setBrush(underMouse() ? theme.controlHoverFill : theme.controlFill);
            p.setPen(Qt::NoPen);
        }
        p.drawRoundedRect(r, 12, 12);
        const QColor ink = checked ? theme.accent : theme.primaryText;
        const QRect iconBox(int(std::lround(r.x() + 10)), int(std::lround(r.center().y() - 10)), 20, 20);
        cachedIcon(IconRef { QStringLiteral("ed_background") }, ink, 20).paint(&p, iconBox);
        QFont title = font();
        title.setPixelSize(13);
        title.setWeight(QFont::DemiBold);
        p.setFont(title);
        p.setPen(ink);
        p.drawText(QRectF(r.x() + 38, r.y() + 8, r.width() - 46, 17), Qt::AlignLeft | Qt::AlignVCenter,
            StepEditorWindow::tr("封面"));
        QFont line = font();
        line.setPixelSize(11);
        p.setFont(line);
        QColor lineInk = checked ? theme.accent : theme.secondaryText;
        if (checked)
            lineInk.setAlphaF(0.85f);
        p.setPen(lineInk);
        p.drawText(QRectF(r.x() + 38, r.y() + 27, r.width() - 46, 15), Qt::AlignLeft | Qt::AlignVCenter,
            StepEditorWindow::tr("导出时加在第一页"));
    }
};

} // namespace

const QStringList& StepEditorWindow::coverAccentPalette()
{
    static const QStringList palette
        = { QStringLiteral("#007DFF"), QStringLiteral("#2EA04F"), QStringLiteral("#E67E00"),
              QStringLiteral("#8A51FF"), QStringLiteral("#F93442"), QStringLiteral("#1D1D1F") };
    return palette;
}

QWidget* StepEditorWindow::buildCoverRow(QWidget* parent)
{
    auto* row = new CoverRow(theme, parent);
    row->setObjectName(QStringLiteral("coverRow"));
    row->setCheckable(true);
    row->setFocusPolicy(Qt::NoFocus);
    row->setCursor(Qt::PointingHandCursor);
    row->setAttribute(Qt::WA_Hover);
    row->setFixedHeight(54);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setText(tr("封面"));
    row->setToolTip(tr("封面：导出时放在第一页，右侧可以配置"));
    connect(row, &QToolButton::clicked, this, [this] {
        selectCover();
        coverRow->setChecked(coverMode);
    });
    coverRow = row;
    coverPreview = new StepCoverPreview(theme, this);
    return row;
}

QWidget* StepEditorWindow::buildCoverPanel()
{
    coverPage = new QWidget(this);
    coverPage->setObjectName(QStringLiteral("coverPage"));
    QVBoxLayout* content = makePanelPage(coverPage, tr("封面"), theme, tr("导出时放在第一页，不占步骤序号"));
    QWidget* toggle
        = makeToggleRow(tr("导出时加一页封面"), doc.cover.enabled, theme, coverPage, [this](bool on) {
              steps::GuideCover cover = doc.cover;
              cover.enabled = on;
              setCover(cover, QImage(), false);
              syncCoverPanel();
          });
    coverEnabledSwitch = toggle->findChild<ToggleSwitch*>();
    coverEnabledSwitch->setObjectName(QStringLiteral("coverEnabledSwitch"));
    content->addWidget(toggle);
    content->addWidget(makeSectionLabel(tr("文字"), theme, coverPage));
    const auto field = [&](const QString& caption, const char* name, const QString& placeholder,
                           QString steps::GuideCover::*member) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* label = new QLabel(caption, coverPage);
        label->setProperty("role", QStringLiteral("hint"));
        column->addWidget(label);
        auto* edit = new QLineEdit(coverPage);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(placeholder);
        edit->setMinimumWidth(0);
        connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            steps::GuideCover cover = doc.cover;
            cover.*member = text;
            setCover(cover, QImage(), false);
        });
        column->addWidget(edit);
        content->addLayout(column);
        return edit;
    };
    coverSubtitle
        = field(tr("副标题"), "coverSubtitle", tr("例如：新员工入职操作手册"), &steps::GuideCover::subtitle);
    coverAuthor = field(tr("作者 / 部门"), "coverAuthor", tr("可选"), &steps::GuideCover::author);
    coverDate = field(
        tr("日期"), "coverDate", tr("例如：2026-10-21（留空用创建日期）"), &steps::GuideCover::dateText);

    content->addWidget(makeSectionLabel(tr("强调色"), theme, coverPage));
    auto* swatches = new QHBoxLayout;
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(8);
    for (const QString& hex : coverAccentPalette()) {
        auto* swatch = new QToolButton(coverPage);
        swatch->setObjectName(QStringLiteral("coverAccent_") + hex.mid(1));
        swatch->setProperty("hex", hex);
        swatch->setFixedSize(24, 24);
        swatch->setCursor(Qt::PointingHandCursor);
        connect(swatch, &QToolButton::clicked, this, [this, hex] {
            steps::GuideCover cover = doc.cover;
            cover.accent = hex;
            setCover(cover, QImage(), false);
            syncCoverPanel();
        });
        swatches->addWidget(swatch);
        coverAccentButtons.append(swatch);
    }
    swatches->addStretch(1);
    content->addLayout(swatches);

    content->addWidget(makeSectionLabel(tr("徽标"), theme, coverPage));
    auto* logoRow = new QHBoxLayout;
    logoRow->setContentsMargins(0, 0, 0, 0);
    logoRow->setSpacing(8);
    coverLogoPreview = new QLabel(coverPage);
    coverLogoPreview->setObjectName(QStringLiteral("coverLogoPreview"));
    coverLogoPreview->setFixedSize(72, 34);
    coverLogoPreview->setAlignment(Qt::AlignCenter);
    logoRow->addWidget(coverLogoPreview);
    auto* logoButtons = new QVBoxLayout;
    logoButtons->setSpacing(4);
    ActionButton* pick = makeButton(tr("选择徽标…"), "ed_addImage", 1, false, coverPage);
    pick->setObjectName(QStringLiteral("coverPickLogo"));
    pick->setMinimumHeight(28);
    ActionButton* clear = makeButton(tr("移除"), "ed_trash", 0, false, coverPage);
    clear->setObjectName(QStringLiteral("coverClearLogo"));
    clear->setMinimumHeight(28);
    connect(pick, &QToolButton::clicked, this, [this] {
        dialogs::openFile(
            this, tr("选择徽标"), QString(), tr("图片 (*.png *.jpg *.jpeg *.webp *.bmp)"),
            [this](const QString& path) {
                if (path.isEmpty())
                    return;
                const QImage image(path);
                if (image.isNull()) {
                    setStatusText(tr("这个文件不是图片：%1").arg(QFileInfo(path).fileName()));
                    return;
                }
                setCover(doc.cover, image, true);
                syncCoverPanel();
            },
            this);
    });
    connect(clear, &QToolButton::clicked, this, [this] {
        setCover(doc.cover, QImage(), true);
        syncCoverPanel();
    });
    logoButtons->addWidget(pick);
    logoButtons->addWidget(clear);
    logoRow->addLayout(logoButtons, 1);
    content->addLayout(logoRow);
    content->addStretch(1);
    return coverPage;
}

void StepEditorWindow::restyleCover()
{
    static_cast<CoverRow*>(coverRow)->theme = theme;
    coverRow->update();
    coverPreview->setTheme(theme);
    syncCoverPanel();
}

void StepEditorWindow::selectCover()
{
    if (coverMode || !coverPreview)
        return;
    if (currentIndex >= 0)
        commitCurrentStep();
    coverMode = true;
    coverRow->setChecked(true);
    // No step is current: edits cannot reach one while the cover shows.
    currentIndex = -1;
    m_list->clearSelection();
    m_list->setCurrentRow(-1);
    centerStack->setCurrentWidget(coverPreview);
    refreshCoverPreview();
    syncCoverPanel();
    sideStack->setCurrentWidget(coverPage);
    textPanel->hide();
    textPanelHandle->hide();
    syncActions();
}

void StepEditorWindow::leaveCoverMode()
{
    if (!coverMode)
        return;
    coverMode = false;
    coverRow->setChecked(false);
    sideStack->setCurrentIndex(0);
    textPanel->show();
    syncTextPanel();
    layoutTextPanelHandle();
}

void StepEditorWindow::refreshCoverPreview()
{
    if (!coverPreview)
        return;
    const QImage logo
        = doc.cover.logo.isEmpty() ? QImage() : steps::StepDocStore::readImage(docDir, doc.cover.logo);
    const QString title = docTitleEdit && !docTitleEdit->text().isEmpty() ? docTitleEdit->text() : doc.title;
    coverPreview->setCover(title, doc.cover, logo, steps::coverDateText(doc));
}

void StepEditorWindow::syncCoverPanel()
{
    if (!coverPage)
        return;
    const QSignalBlocker blockSwitch(coverEnabledSwitch);
    coverEnabledSwitch->setChecked(doc.cover.enabled);
    const std::pair<QLineEdit*, QString> fields[] = { { coverSubtitle, doc.cover.subtitle },
        { coverAuthor, doc.cover.author }, { coverDate, doc.cover.dateText } };
    for (const auto& [edit, value] : fields) {
        if (edit->text() != value) {
            const QSignalBlocker block(edit);
            edit->setText(value);
        }
    }
    const QString current = doc.cover.accent.isEmpty() ? coverAccentPalette().first() : doc.cover.accent;
    for (QToolButton* swatch : std::as_const(coverAccentButtons)) {
        const QString hex = swatch->property("hex").toString();
        const bool chosen = hex.compare(current, Qt::CaseInsensitive) == 0;
        swatch->setProperty("chosen", chosen);
        swatch->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border-radius: 12px; border: %2; }")
                .arg(hex,
                    chosen ? QStringLiteral("3px solid rgba(128,128,128,150)")
                           : QStringLiteral("2px solid transparent")));
    }
    coverLogoPreview->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 8px; color: %2; font-size: 10px; }")
            .arg(cssRgba(theme.controlFill), cssRgba(theme.secondaryText)));
    const QImage logo
        = doc.cover.logo.isEmpty() ? QImage() : steps::StepDocStore::readImage(docDir, doc.cover.logo);
    if (logo.isNull()) {
        coverLogoPreview->setPixmap(QPixmap());
        coverLogoPreview->setText(tr("无徽标"));
    } else {
        coverLogoPreview->setText(QString());
        coverLogoPreview->setPixmap(
            QPixmap::fromImage(logo.scaled(68, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void StepEditorWindow::setCover(const steps::GuideCover& cover, const QImage& logo, bool replaceLogo)
{
    steps::GuideCover next = cover;
    next.logo = doc.cover.logo;
    if (replaceLogo && logo.isNull()) {
        // Only the file this panel writes is ever deleted, and never
        // through a link: a logo name may be anything doc.json holds (the
        // guide's own doc.json, a step's picture).
        if (next.logo == kCoverLogoName && !docDir.isEmpty()) {
            const QString path = steps::StepDocStore::imagePath(docDir, kCoverLogoName);
            if (!QFileInfo(path).isSymLink())
                QFile::remove(path);
        }
        next.logo.clear();
    } else if (replaceLogo) {
        QString error;
        if (!docDir.isEmpty() && steps::StepDocStore::writeImage(docDir, kCoverLogoName, logo, &error)) {
            next.logo = kCoverLogoName;
        } else {
            // The old logo stays as it was.
            qWarning("cover logo not written: %s", qUtf8Printable(error));
            setStatusText(tr("徽标没有保存：%1").arg(error));
        }
    }
    doc.cover = next;
    refreshCoverPreview();
    if (!loading)
        saveTimer.start();
}

} // namespace kivrel::ui
