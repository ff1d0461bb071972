#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace kivrel::ui {

// The user's saved colours (the palette), one ordered list for the whole
// process. Every entry is "#" and six upper-case hexadecimal digits, none
// occurs twice, and at most kMaxColors are ever let in. changed() follows
// user edits (add, move, remove, reset) only: setColors, which loads the
// list from the settings, stays silent so that a reload never loops back
// into a store. GUI thread only.
class ColorLibrary : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxColors = 30;

    // The process-wide library, made on first use with the default list and
    // never destroyed.
    static ColorLibrary* instance();
    // The ten preset annotation colours, normalised, in their order.
    static QList<QString> defaults();
    // "#RRGGBB" in upper case, or a null text when `text` (trimmed, with or
    // without "#") is not six hexadecimal digits.
    static QString normalized(const QString& text);

    const QList<QString>& colors() const { return m_colors; }

    // Replaces the list with the valid entries of `colors`, in order,
    // dropping repeats and everything past kMaxColors. Emits nothing.
    void setColors(const QList<QString>& colors);
    // Appends a colour; false when it is not a colour, already saved, or the
    // library is full.
    bool add(const QString& colour);
    // Moves entry `from` to the insertion slot `to` (0 .. size, a gap between
    // entries); false when out of range or when the order stays the same.
    bool move(int from, int to);
    bool remove(const QString& colour);
    void reset();
    bool isDefault() const;

Q_SIGNALS:
    void changed();

private:
    ColorLibrary();

    QList<QString> m_colors;
};

} // namespace kivrel::ui
