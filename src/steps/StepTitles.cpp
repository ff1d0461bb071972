#include "steps/StepTitles.h"

#include <QCoreApplication>
#include <QHash>

namespace kivrel::steps {

namespace {

QString translated(const char* source)
{
    return QCoreApplication::translate("StepTitle", source);
}

// Role names as platforms report them: accessibility roles with the "ax"
// prefix, plain control types, and AT-SPI role names.
const QHash<QString, const char*>& nouns()
{
    static const QHash<QString, const char*> table = [] {
        QHash<QString, const char*> t;
        const auto add = [&t](std::initializer_list<const char*> roles, const char* noun) {
            for (const char* role : roles)
                t.insert(QString::fromLatin1(role), noun);
        };
        add({ "axbutton", "button", "push button", "toggle button" }, QT_TRANSLATE_NOOP("StepTitle", "按钮"));
        add({ "axlink", "hyperlink", "link" }, QT_TRANSLATE_NOOP("StepTitle", "链接"));
        add({ "axpopupbutton", "axcombobox", "combobox", "combo box" },
            QT_TRANSLATE_NOOP("StepTitle", "下拉菜单"));
        add({ "axmenubaritem", "menu", "axmenubutton" }, QT_TRANSLATE_NOOP("StepTitle", "菜单"));
        add({ "axmenuitem", "menuitem", "menu item", "check menu item", "radio menu item" },
            QT_TRANSLATE_NOOP("StepTitle", "菜单项"));
        add({ "axradiobutton", "radiobutton", "radio button" }, QT_TRANSLATE_NOOP("StepTitle", "单选按钮"));
        add({ "axtextfield", "axtextarea", "edit", "entry", "text", "password text" },
            QT_TRANSLATE_NOOP("StepTitle", "输入框"));
        add({ "axtab", "tabitem", "page tab" }, QT_TRANSLATE_NOOP("StepTitle", "标签页"));
        add({ "axcell", "axrow", "listitem", "treeitem", "list item", "table cell", "tree item" },
            QT_TRANSLATE_NOOP("StepTitle", "列表项"));
        return t;
    }();
    return table;
}

bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBidiControl(char32_t c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e)
        || (c >= 0x2066 && c <= 0x2069);
}

// A text fit for a title line: line breaks become spaces and direction
// controls (which could turn the rest of a title around) are dropped.
QString oneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (isBidiControl(c))
            continue;
        if (isLineBreak(c))
            line += QLatin1Char(' ');
        else
            line += QStringView(QChar::fromUcs4(c));
    }
    return line.trimmed();
}

// An element name as a title quotes it: one line, and only whole
// characters, at most kMaxTitleNameLength of them before an ellipsis.
QString quotedName(const QString& name)
{
    const QString line = oneLine(name);
    int characters = 0;
    for (qsizetype i = 0; i < line.size(); ++characters) {
        if (characters == kMaxTitleNameLength)
            return line.left(i) + QChar(0x2026);
        i += line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate() ? 2 : 1;
    }
    return line;
}

QString keyTitle(const Step& step, const QString& where)
{
    const QString key = oneLine(step.keyText);
    if (key.isEmpty())
        return translated(QT_TRANSLATE_NOOP("StepTitle", "按下按键"));
    if (where.isEmpty())
        return translated(QT_TRANSLATE_NOOP("StepTitle", "按下 %1")).arg(key);
    return translated(QT_TRANSLATE_NOOP("StepTitle", "在 %1 中按下 %2")).arg(where, key);
}

QString clickTitle(const Step& step, const QString& app)
{
    const QString name = isContainerRole(step.role) ? QString() : quotedName(step.element);
    if (name.isEmpty()) {
        // Nothing names the element: the window's title says more of the
        // place than the application's name (a toolkit's, for many).
        const QString window = quotedName(step.window);
        const QString& where = window.isEmpty() ? app : window;
        switch (step.kind) {
        case StepKind::Double:
            return where.isEmpty() ? translated(QT_TRANSLATE_NOOP("StepTitle", "双击"))
                                   : translated(QT_TRANSLATE_NOOP("StepTitle", "在 %1 中双击")).arg(where);
        case StepKind::Right:
            return where.isEmpty()
                ? translated(QT_TRANSLATE_NOOP("StepTitle", "右键点击"))
                : translated(QT_TRANSLATE_NOOP("StepTitle", "在 %1 中右键点击")).arg(where);
        default:
            return where.isEmpty() ? translated(QT_TRANSLATE_NOOP("StepTitle", "点击"))
                                   : translated(QT_TRANSLATE_NOOP("StepTitle", "在 %1 中点击")).arg(where);
        }
    }
    const QString noun = elementNoun(step.role);
    // Both placeholders are filled in one pass, so a "%1" inside the name
    // stays as it is.
    switch (step.kind) {
    case StepKind::Right:
        return noun.isEmpty()
            ? translated(QT_TRANSLATE_NOOP("StepTitle", "右键点击「%1」")).arg(name)
            : translated(QT_TRANSLATE_NOOP("StepTitle", "右键点击「%1」%2")).arg(name, noun);
    case StepKind::Double:
        return noun.isEmpty() ? translated(QT_TRANSLATE_NOOP("StepTitle", "双击「%1」")).arg(name)
                              : translated(QT_TRANSLATE_NOOP("StepTitle", "双击「%1」%2")).arg(name, noun);
    default:
        return noun.isEmpty() ? translated(QT_TRANSLATE_NOOP("StepTitle", "点击「%1」")).arg(name)
                              : translated(QT_TRANSLATE_NOOP("StepTitle", "点击「%1」%2")).arg(name, noun);
    }
}

} // namespace

QString StepLabel::text() const
{
    if (major < 1)
        return {};
    if (minor < 1)
        return QString::number(major);
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

QString elementNoun(const QString& role)
{
    const auto it = nouns().constFind(role.toLower());
    return it == nouns().constEnd() ? QString() : translated(it.value());
}

bool isContainerRole(const QString& role)
{
    static const QStringList containers = {
        // accessibility roles and control types
        QStringLiteral("pane"),
        QStringLiteral("window"),
        QStringLiteral("axgroup"),
        QStringLiteral("axwindow"),
        QStringLiteral("document"),
        QStringLiteral("axscrollarea"),
        QStringLiteral("axsplitgroup"),
        QStringLiteral("axlayoutarea"),
        QStringLiteral("axapplication"),
        // AT-SPI role names
        QStringLiteral("frame"),
        QStringLiteral("panel"),
        QStringLiteral("filler"),
        QStringLiteral("scroll pane"),
        QStringLiteral("document frame"),
        QStringLiteral("document web"),
        QStringLiteral("application"),
    };
    return containers.contains(role.toLower());
}

QString defaultStepTitle(const Step& step)
{
    const QString where = oneLine(step.app);
    return step.kind == StepKind::Key ? keyTitle(step, where) : clickTitle(step, where);
}

QString defaultDocTitle(const StepDocument& doc)
{
    const QString app = doc.appName.trimmed();
    if (doc.scope == RecordScope::App && !app.isEmpty())
        return translated(QT_TRANSLATE_NOOP("StepTitle", "如何使用 %1")).arg(app);
    return translated(QT_TRANSLATE_NOOP("StepTitle", "操作指南 %1"))
        .arg(doc.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

QList<StepLabel> numberSteps(const QList<Step>& steps)
{
    QList<StepLabel> labels(steps.size());
    qint32 major = 0;
    qint32 minor = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        if (!isCountedStep(step))
            continue;
        if (major >= 1 && step.sub) {
            labels[i] = { major, ++minor };
        } else {
            minor = 0;
            labels[i] = { ++major, 0 };
        }
    }
    return labels;
}

} // namespace kivrel::steps
