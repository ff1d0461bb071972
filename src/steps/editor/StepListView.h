#pragma once

#include "ui/MenuPanel.h"
#include "ui/Theme.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QListWidget>
#include <QString>

namespace kivrel::ui {

// The brand colour of selection outlines and number badges.
extern const QColor kBrand;

// The step list of the step editor: one row per step with its thumbnail,
// number badge, title, description and eye. It never edits the guide: it
// shows the rows it is handed and reports what the user asks for. Only a
// dragged row moves at once, with the numbers recomputed.
class StepListView : public QListWidget {
    Q_OBJECT

public:
    struct Row {
        QString id;
        QString title;
        QString desc;
        bool hidden = false;
        bool note = false; // no image: a text step or a callout block
        int number = 0; // 0: not numbered
        int subNumber = 0; // 0: none
        bool sub = false;
        int callout = 0;
    };

    enum Role : int {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        DescRole,
        HiddenRole,
        NoteRole,
        CalloutRole,
        SubNumberRole,
        SubRole,
        NumberRole,
        ThumbRole,
    };

    static constexpr int kRowHeight = 84;

    class Delegate : public QStyledItemDelegate {
    public:
        explicit Delegate(StepListView* view);
        ~Delegate() override;
        void paint(
            QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    private:
        StepListView* m_view;
    };

    explicit StepListView(QWidget* parent = nullptr);
    ~StepListView() override;

    void setTheme(const Theme& theme);
    const Theme& theme() const { return m_theme; }
    void setRows(const QList<Row>& rows, const QString& currentId);
    void rebuildNumbers();
    void setThumb(const QString& id, const QPixmap& thumb);
    bool hasThumb(const QString& id) const;
    // The ids of the rows that have their thumbnail, in one pass.
    QSet<QString> idsWithThumb() const;
    void setRowText(const QString& id, const QString& title, const QString& desc);
    void selectId(const QString& id);
    QString currentId() const;
    QString idAt(int row) const;
    QList<QString> ids() const;
    int rowOf(const QString& id) const;
    // Ids of the rows that show at least partly in the viewport, top first.
    QList<QString> visibleIds() const;
    QRect eyeRect(int row) const;
    MenuPanel* contextMenuPanel() const { return m_menu; }

Q_SIGNALS:
    void currentStepChanged(const QString& id);
    void orderChanged(const QList<QString>& ids);
    void hideToggled(const QString& id);
    void deleteRequested(const QString& id);
    void duplicateRequested(const QString& id);
    void insertNoteRequested(const QString& afterId);
    void insertCalloutRequested(const QString& afterId, int kind);
    void subRequested(const QString& id, bool sub);
    void calloutRequested(const QString& id, int kind);

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Theme m_theme = Theme::light();
    Delegate* m_delegate = nullptr;
    bool m_updating = false;
    QPointer<MenuPanel> m_menu;
};

// The title of a row broken into at most `maxLines` lines of at most
// `width` pixels: Latin text after spaces, CJK anywhere, the last line
// elided, two lines balanced.
QStringList wrapStepTitle(const QString& text, const QFontMetricsF& metrics, double width, int maxLines);

} // namespace kivrel::ui
