#include "steps/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <simdjson.h>

#include <cmath>
#include <limits>

namespace kivrel::steps {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool hasLoneSurrogate(const QString& text)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    for (; p != end; ++p) {
        if (!p->isSurrogate())
            continue;
        if (p->isHighSurrogate() && p + 1 != end && (p + 1)->isLowSurrogate())
            ++p;
        else
            return true;
    }
    return false;
}

// Appends the JSON escape of a quote, backslash or control character.
void appendEscape(QByteArray& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    default: {
        const char escape[] = { '\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15] };
        out.append(escape, sizeof escape);
    }
    }
}

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\';
}

// A text with unpaired surrogates, which UTF-8 cannot carry: they are
// written as escapes, as Qt writes them.
void appendStringWithLoneSurrogates(QByteArray& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QStringView(text).mid(i, 2).toUtf8();
            ++i;
        } else if (c.isSurrogate()) {
            const ushort u = c.unicode();
            const char escape[]
                = { '\\', 'u', kHex[u >> 12], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15] };
            out.append(escape, sizeof escape);
        } else if (c.unicode() < 0x80 && needsEscape(uchar(c.unicode()))) {
            appendEscape(out, uchar(c.unicode()));
        } else {
            out += QStringView(&c, 1).toUtf8();
        }
    }
}

void appendString(QByteArray& out, const QString& text)
{
    out += '"';
    if (hasLoneSurrogate(text)) {
        appendStringWithLoneSurrogates(out, text);
        out += '"';
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!needsEscape(c))
            continue;
        out.append(run, p - run);
        run = p + 1;
        appendEscape(out, c);
    }
    out.append(run, end - run);
    out += '"';
}

void appendNumber(QByteArray& out, double value)
{
    // As Qt writes them: numbers that are not finite become null, integers
    // within the exact range of a double are written whole.
    if (!std::isfinite(value))
        out += "null";
    else if (value == std::trunc(value) && std::abs(value) < 9007199254740992.0)
        out += QByteArray::number(qint64(value));
    else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendValue(QByteArray& out, const QJsonValue& value);

void appendObject(QByteArray& out, const QJsonObject& object)
{
    out += '{';
    bool first = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!first)
            out += ',';
        first = false;
        appendString(out, it.key());
        out += ':';
        appendValue(out, it.value());
    }
    out += '}';
}

void appendValue(QByteArray& out, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double: {
        // Qt keeps integers beyond 2^53 whole: they are written whole too.
        constexpr qint64 kNone = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(kNone);
        if (whole != kNone && std::abs(value.toDouble()) >= 9007199254740992.0)
            out += QByteArray::number(whole);
        else
            appendNumber(out, value.toDouble());
        break;
    }
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        out += '[';
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                out += ',';
            appendValue(out, array.at(i));
        }
        out += ']';
        break;
    }
    case QJsonValue::Object:
        appendObject(out, value.toObject());
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        break;
    }
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// 2^53: every integer up to it is exact as a double.
constexpr int64_t kMaxExactInteger = int64_t(1) << 53;

// Nesting beyond this is left to Qt's parser, which refuses it.
constexpr int kMaxDepth = 512;

bool toJsonValue(simdjson::dom::element element, QJsonValue* out, int depth)
{
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
    case Type::OBJECT: {
        if (depth > kMaxDepth)
            return false;
        QJsonObject object;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            QJsonValue value;
            if (!toJsonValue(field.value, &value, depth + 1))
                return false;
            object.insert(toQString(field.key), value);
        }
        *out = object;
        return true;
    }
    case Type::ARRAY: {
        if (depth > kMaxDepth)
            return false;
        QJsonArray array;
        for (const simdjson::dom::element item : simdjson::dom::array(element)) {
            QJsonValue value;
            if (!toJsonValue(item, &value, depth + 1))
                return false;
            array.append(value);
        }
        *out = array;
        return true;
    }
    case Type::STRING:
        *out = toQString(std::string_view(element));
        return true;
    // Integers beyond what a double holds exactly are kept whole by Qt's
    // parser: they are left to it, so both read the same value.
    case Type::INT64: {
        const int64_t n = int64_t(element);
        if (n > kMaxExactInteger || n < -kMaxExactInteger)
            return false;
        *out = double(n);
        return true;
    }
    case Type::UINT64:
        return false; // always beyond the exact range
    case Type::DOUBLE: {
        // A number too small for a double reads as zero here but is refused
        // by Qt's parser: any zero written with a fraction or an exponent is
        // left to Qt, which tells a real zero from one that underflowed.
        const double number = double(element);
        if (number == 0.0)
            return false;
        // A whole number beyond 2^53 written with a fraction or an exponent
        // ("9999999999999992.5") is kept by Qt's parser as a 64-bit integer
        // where it fits one, which a double here is not: left to it too.
        if (std::trunc(number) == number && std::fabs(number) > double(kMaxExactInteger)
            && number >= -9223372036854775808.0 && number < 9223372036854775808.0)
            return false;
        *out = number;
        return true;
    }
    case Type::BOOL:
        *out = bool(element);
        return true;
    case Type::NULL_VALUE:
        *out = QJsonValue(QJsonValue::Null);
        return true;
    }
    return false;
}

} // namespace

QByteArray compactJson(const QJsonObject& object)
{
    QByteArray out;
    appendObject(out, object);
    return out;
}

bool parseJsonObject(const QByteArray& text, QJsonObject* object, QString* error)
{
    // simdjson first; what it refuses (broken UTF-8, integers beyond 64
    // bits, deep nesting, zeros that may have underflowed, integers beyond
    // 2^53) goes to Qt's
    // parser, so both accept the same texts.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    QJsonValue value;
    if (parser.parse(text.constData(), size_t(text.size())).get(root) == simdjson::SUCCESS && root.is_object()
        && toJsonValue(root, &value, 0)) {
        *object = value.toObject();
        return true;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    if (!json.isObject()) {
        if (error)
            *error = QStringLiteral("the JSON text holds no object");
        return false;
    }
    *object = json.object();
    return true;
}

} // namespace kivrel::steps
