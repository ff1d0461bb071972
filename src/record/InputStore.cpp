#include "record/InputStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace kivrel::record {

namespace {

// ---- Writing

// Halves away from zero, clamped into [lo, hi]; NaN gives 0. Rounding a value
// outside the target type's range would be undefined.
template <typename T> T roundClamped(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    // The largest double that fits: 2^31 - 1 itself for 32 bits, and for 64
    // bits the double just below 2^63 (2^63 less one step of 2^10).
    constexpr double top = static_cast<double>(std::numeric_limits<T>::max());
    constexpr double hi = std::numeric_limits<T>::digits >= 53 ? top - top / 9007199254740992.0 : top;
    const double rounded = std::round(value);
    if (rounded <= lo)
        return std::numeric_limits<T>::min();
    if (rounded >= hi)
        return static_cast<T>(hi);
    return static_cast<T>(rounded);
}

void appendString(QByteArray& out, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            out += '\\';
            switch (byte) {
            case '\b':
                out += 'b';
                break;
            case '\f':
                out += 'f';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            default:
                out += "u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Appends ,"key": (or {"key": for the first member).
void appendKey(QByteArray& out, const char* key, bool first)
{
    out += first ? "{\"" : ",\"";
    out += key;
    out += "\":";
}

bool isKeyCode(const QString& code)
{
    return code == QLatin1String("kd") || code == QLatin1String("ku");
}

void appendEventLine(QByteArray& out, const InputEvent& event)
{
    const qint64 time = roundClamped<qint64>(event.time);
    if (isKeyCode(event.code)) {
        appendKey(out, "e", true);
        appendString(out, event.code);
        appendKey(out, "k", false);
        out += QByteArray::number(event.keyCode);
        if (!event.keyName.isEmpty()) {
            appendKey(out, "n", false);
            appendString(out, event.keyName);
        }
        appendKey(out, "t", false);
        out += QByteArray::number(time);
    } else {
        const bool move = event.code == QLatin1String("m");
        if (!move) {
            appendKey(out, "b", true);
            out += QByteArray::number(event.button);
        }
        appendKey(out, "e", move);
        appendString(out, event.code);
        appendKey(out, "t", false);
        out += QByteArray::number(time);
        appendKey(out, "x", false);
        out += QByteArray::number(roundClamped<qint32>(event.x));
        appendKey(out, "y", false);
        out += QByteArray::number(roundClamped<qint32>(event.y));
    }
    out += "}\n";
}

// ---- Reading

// What one line holds, with the fields of both line kinds.
struct LineFields {
    bool isObject = false;
    double h = 0; // NaN when absent or not a number
    bool hWhole = false;
    double t = -1;
    QString e;
    double x = 0, y = 0;
    qint32 b = 0, k = 0;
    QString n;
    qint32 rx = 0, ry = 0, rw = 0, rh = 0;
    double co = 0;
    QString au;
};

// QJsonValue::toInt's rule: a whole number that fits, else 0.
qint32 wholeInt(double value)
{
    if (!(value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()))
        return 0;
    return std::trunc(value) == value ? static_cast<qint32>(value) : 0;
}

// Lines no writer produces (a key label is a few characters) are skipped
// without parsing, so a hostile file cannot make one huge allocation.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

class LineParser {
public:
    // False when the line is not a JSON document.
    bool parse(const char* data, qsizetype size, LineFields* fields)
    {
        if (size > kMaxLineBytes)
            return false;
        m_padded.resize(size_t(size) + simdjson::SIMDJSON_PADDING);
        std::memcpy(m_padded.data(), data, size_t(size));
        simdjson::dom::element root;
        if (m_parser.parse(reinterpret_cast<const uint8_t*>(m_padded.data()), size_t(size), false).get(root)
            == simdjson::SUCCESS)
            return fromSimd(root, fields);
        // simdjson refuses some documents Qt's reader takes (integers beyond
        // 64 bits); those are read the slow way.
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(data, size), &error);
        if (error.error != QJsonParseError::NoError)
            return false;
        return fromQt(document, fields);
    }

private:
    static bool number(simdjson::dom::element value, double* out)
    {
        switch (value.type()) {
        case simdjson::dom::element_type::DOUBLE:
            *out = double(value);
            return true;
        case simdjson::dom::element_type::INT64:
            *out = static_cast<double>(int64_t(value));
            return true;
        case simdjson::dom::element_type::UINT64:
            *out = static_cast<double>(uint64_t(value));
            return true;
        default:
            return false;
        }
    }
    static QString string(simdjson::dom::element value)
    {
        if (!value.is_string())
            return {};
        const std::string_view view = value;
        if (view.size() == 1 && view[0] == 'm')
            return QStringLiteral("m");
        if (view.size() == 2) {
            if (view == "cd")
                return QStringLiteral("cd");
            if (view == "cu")
                return QStringLiteral("cu");
            if (view == "kd")
                return QStringLiteral("kd");
            if (view == "ku")
                return QStringLiteral("ku");
        }
        return QString::fromUtf8(view.data(), qsizetype(view.size()));
    }

    static bool fromSimd(simdjson::dom::element root, LineFields* f)
    {
        if (!root.is_object())
            return true;
        f->isObject = true;
        f->h = std::nan("");
        for (const simdjson::dom::key_value_pair member : simdjson::dom::object(root)) {
            const std::string_view key = member.key;
            double value = 0;
            const bool isNumber = number(member.value, &value);
            const auto num = [&](double fallback) { return isNumber ? value : fallback; };
            if (key.size() == 1) {
                switch (key[0]) {
                case 'h':
                    f->h = num(std::nan(""));
                    break;
                case 't':
                    f->t = num(-1);
                    break;
                case 'e':
                    f->e = string(member.value);
                    break;
                case 'x':
                    f->x = num(0);
                    break;
                case 'y':
                    f->y = num(0);
                    break;
                case 'b':
                    f->b = wholeInt(num(0));
                    break;
                case 'k':
                    f->k = wholeInt(num(0));
                    break;
                case 'n':
                    f->n = string(member.value);
                    break;
                default:
                    break;
                }
            } else if (key == "rx") {
                f->rx = wholeInt(num(0));
            } else if (key == "ry") {
                f->ry = wholeInt(num(0));
            } else if (key == "rw") {
                f->rw = wholeInt(num(0));
            } else if (key == "rh") {
                f->rh = wholeInt(num(0));
            } else if (key == "co") {
                f->co = num(0);
            } else if (key == "au") {
                f->au = string(member.value);
            }
        }
        return true;
    }

    static bool fromQt(const QJsonDocument& document, LineFields* f)
    {
        if (!document.isObject())
            return true;
        const QJsonObject o = document.object();
        f->isObject = true;
        const auto num = [&](const char* key, double fallback) {
            const QJsonValue v = o.value(QLatin1String(key));
            return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : fallback;
        };
        f->h = num("h", std::nan(""));
        f->t = num("t", -1);
        f->e = o.value(QLatin1String("e")).toString();
        f->x = num("x", 0);
        f->y = num("y", 0);
        f->b = wholeInt(num("b", 0));
        f->k = wholeInt(num("k", 0));
        f->n = o.value(QLatin1String("n")).toString();
        f->rx = wholeInt(num("rx", 0));
        f->ry = wholeInt(num("ry", 0));
        f->rw = wholeInt(num("rw", 0));
        f->rh = wholeInt(num("rh", 0));
        f->co = num("co", 0);
        f->au = o.value(QLatin1String("au")).toString();
        return true;
    }

    simdjson::dom::parser m_parser;
    std::vector<char> m_padded;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Calls f(begin, size) for every line, white space trimmed, empty lines left out.
template <typename F> void forEachLine(const QByteArray& bytes, F&& f)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char* b = p;
        const char* e = lineEnd;
        while (b < e && isSpace(*b))
            ++b;
        while (e > b && isSpace(e[-1]))
            --e;
        if (e > b)
            f(b, qsizetype(e - b));
        p = lineEnd + 1;
    }
}

// An accepted event line: an object with "t" not below 0 and a non-empty "e".
bool readEvent(LineParser& parser, const char* line, qsizetype size, InputEvent* event)
{
    LineFields f;
    if (!parser.parse(line, size, &f) || !f.isObject || !(f.t >= 0) || f.e.isEmpty())
        return false;
    event->time = f.t;
    event->code = f.e;
    event->x = f.x;
    event->y = f.y;
    event->button = f.b;
    event->keyCode = f.k;
    event->keyName = f.n;
    return true;
}

bool readFile(const QString& path, QByteArray* bytes, QString* error)
{
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!QFileInfo(path).isFile()) { // not a pipe, whose open would wait for a writer
        if (error)
            *error = QStringLiteral("not a file: ") + path;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxInputFileBytes) {
        if (error)
            *error = QStringLiteral("input file too large: ") + path;
        return false;
    }
    // Read up to one byte past the cap, in case the file grows meanwhile.
    *bytes = file.read(kMaxInputFileBytes + 1);
    if (bytes->size() > kMaxInputFileBytes || file.error() != QFileDevice::NoError) {
        if (error)
            *error = bytes->size() > kMaxInputFileBytes ? QStringLiteral("input file too large: ") + path
                                                        : file.errorString();
        return false;
    }
    return true;
}

} // namespace

QByteArray serializeMouse(const InputStore& store)
{
    QByteArray out;
    out.reserve(64 + store.mouse.size() * 44);
    bool first = true;
    if (!store.au.isEmpty()) {
        appendKey(out, "au", first);
        appendString(out, store.au);
        first = false;
    }
    if (store.co != 0 && std::isfinite(store.co)) {
        appendKey(out, "co", first);
        out += QByteArray::number(store.co, 'g', QLocale::FloatingPointShortest);
        first = false;
    }
    appendKey(out, "h", first);
    out += '1';
    appendKey(out, "rh", false);
    out += QByteArray::number(store.rh);
    appendKey(out, "rw", false);
    out += QByteArray::number(store.rw);
    appendKey(out, "rx", false);
    out += QByteArray::number(store.rx);
    appendKey(out, "ry", false);
    out += QByteArray::number(store.ry);
    out += "}\n";
    out += serializeMouseEvents(store);
    return out;
}

QByteArray serializeMouseEvents(const InputStore& store)
{
    QByteArray out;
    out.reserve(store.mouse.size() * 44);
    for (const InputEvent& event : store.mouse)
        appendEventLine(out, event);
    return out;
}

QByteArray serializeKey(const InputStore& store)
{
    QByteArray out;
    out.reserve(store.keys.size() * 40);
    for (const InputEvent& event : store.keys)
        appendEventLine(out, event);
    return out;
}

InputStore parseInputStore(const QByteArray& mouseBytes, const QByteArray& keyBytes)
{
    InputStore store;
    LineParser parser;
    // One event a line at most: reserved once, never moved while reading.
    store.mouse.reserve(std::count(mouseBytes.cbegin(), mouseBytes.cend(), '\n') + 1);
    store.keys.reserve(std::count(keyBytes.cbegin(), keyBytes.cend(), '\n') + 1);
    forEachLine(mouseBytes, [&](const char* line, qsizetype size) {
        if (QByteArrayView(line, size).contains(QByteArrayView("\"h\""))) {
            LineFields f;
            if (parser.parse(line, size, &f) && f.isObject && wholeInt(f.h) == 1) {
                store.rx = f.rx;
                store.ry = f.ry;
                store.rw = f.rw;
                store.rh = f.rh;
                store.co = f.co;
                store.au = f.au;
            }
            return;
        }
        InputEvent event;
        if (readEvent(parser, line, size, &event)
            && (event.code == QLatin1String("m") || event.code == QLatin1String("cd")
                || event.code == QLatin1String("cu")))
            store.mouse.append(std::move(event));
    });
    forEachLine(keyBytes, [&](const char* line, qsizetype size) {
        InputEvent event;
        if (readEvent(parser, line, size, &event) && isKeyCode(event.code))
            store.keys.append(std::move(event));
    });
    store.valid = !store.mouse.isEmpty() || !store.keys.isEmpty();
    return store;
}

bool readInputStore(const QString& mousePath, const QString& keyPath, InputStore* store, QString* error)
{
    QByteArray mouse;
    QByteArray keys;
    if (!readFile(mousePath, &mouse, error) || !readFile(keyPath, &keys, error))
        return false;
    *store = parseInputStore(mouse, keys);
    return true;
}

double alignEventTime(double hostMs, double startHostMs, const QList<std::pair<double, double>>& pauses)
{
    double removed = 0;
    for (const auto& [begin, end] : pauses) {
        if (begin <= hostMs && hostMs < end)
            return -1.0;
        if (end <= hostMs)
            removed += end - begin;
    }
    const double t = hostMs - startHostMs - removed;
    return t >= 0 ? t : -1.0; // NaN host times are dropped too
}

} // namespace kivrel::record
