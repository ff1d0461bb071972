// Reading the index text. The index of a long-used history runs to tens of
// megabytes of recognised text, so it is parsed with simdjson; text that
// simdjson refuses but Qt's parser accepts (integers beyond 64 bits, broken
// UTF-8) is read with Qt, so both readers accept the same files.

#include "history/HistoryStorage.h"

#include "history/RecordReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <optional>

namespace kivrel::history {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One object of the parsed index. Its fields are gathered once and looked
// up by binary search (the index writes keys sorted, so sorting is rare).
class SimdObject {
public:
    SimdObject() = default;
    explicit SimdObject(simdjson::dom::object object)
    {
        for (const simdjson::dom::key_value_pair field : object) {
            if (m_count == kMaxFields) {
                m_overflow = object; // more keys than any record has: look them up in place
                m_useOverflow = true;
                return;
            }
            m_fields[m_count++] = { field.key, field.value };
        }
        const auto byKey = [](const Field& a, const Field& b) { return a.key < b.key; };
        if (!std::is_sorted(m_fields.begin(), m_fields.begin() + m_count, byKey))
            std::stable_sort(m_fields.begin(), m_fields.begin() + m_count, byKey);
    }

    std::optional<double> number(QLatin1String key) const
    {
        simdjson::dom::element value;
        if (!find(key, &value))
            return std::nullopt;
        switch (value.type()) {
        case simdjson::dom::element_type::DOUBLE:
            return double(value);
        case simdjson::dom::element_type::INT64:
            return double(int64_t(value));
        case simdjson::dom::element_type::UINT64:
            return double(uint64_t(value));
        default:
            return std::nullopt;
        }
    }
    std::optional<QString> text(QLatin1String key) const
    {
        simdjson::dom::element value;
        if (!find(key, &value) || !value.is_string())
            return std::nullopt;
        return toQString(std::string_view(value));
    }
    std::optional<bool> boolean(QLatin1String key) const
    {
        simdjson::dom::element value;
        if (!find(key, &value) || !value.is_bool())
            return std::nullopt;
        return bool(value);
    }
    QStringList texts(QLatin1String key) const
    {
        QStringList texts;
        simdjson::dom::element value;
        if (!find(key, &value) || !value.is_array())
            return texts;
        const simdjson::dom::array array = value;
        texts.reserve(qsizetype(array.size()));
        for (const simdjson::dom::element element : array)
            texts.append(element.is_string() ? toQString(std::string_view(element)) : QString());
        return texts;
    }
    template <class F> void objects(QLatin1String key, F f) const
    {
        simdjson::dom::element value;
        if (!find(key, &value) || !value.is_array())
            return;
        for (const simdjson::dom::element element : simdjson::dom::array(value))
            f(element.is_object() ? SimdObject(simdjson::dom::object(element)) : SimdObject());
    }

private:
    struct Field {
        std::string_view key;
        simdjson::dom::element value;
    };
    static constexpr int kMaxFields = 80;

    bool find(QLatin1String key, simdjson::dom::element* value) const
    {
        const std::string_view wanted(key.data(), size_t(key.size()));
        if (m_useOverflow)
            return m_overflow.at_key(wanted).get(*value) == simdjson::SUCCESS;
        const auto end = m_fields.begin() + m_count;
        const auto it = std::lower_bound(m_fields.begin(), end, wanted,
            [](const Field& field, std::string_view k) { return field.key < k; });
        if (it == end || it->key != wanted)
            return false;
        *value = it->value;
        return true;
    }

    std::array<Field, kMaxFields> m_fields {};
    int m_count = 0;
    simdjson::dom::object m_overflow;
    bool m_useOverflow = false;
};

// The parser's working memory (about one and a half times the index text)
// is kept from one load to the next: on a history of 10,000 records,
// writing fresh memory took several times as long as the parse itself.
// One load at a time uses it; a load that finds it busy, or an index too
// large to keep memory for, parses with memory of its own.
constexpr qsizetype kKeptParserMaxBytes = qsizetype(64) * 1024 * 1024;

struct KeptParser {
    QMutex mutex;
    simdjson::dom::parser parser;
};

KeptParser& keptParser()
{
    static KeptParser kept;
    return kept;
}

bool parseWithQt(const QByteArray& bytes, QList<HistoryRecord>* records)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray array = document.array();
    records->reserve(array.size());
    for (const QJsonValue& value : array)
        records->append(HistoryRecord::fromJson(value.toObject()));
    return true;
}

} // namespace

bool readIndexFile(QFile& file, QByteArray* bytes)
{
    const qint64 size = file.size();
    if (size < 0 || size > std::numeric_limits<qsizetype>::max() - qint64(simdjson::SIMDJSON_PADDING))
        return false;
    bytes->reserve(qsizetype(size) + qsizetype(simdjson::SIMDJSON_PADDING));
    bytes->resize(qsizetype(size));
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes->data() + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    bytes->resize(qsizetype(done));
    // A file that grew while being read is read again as a whole.
    return file.error() == QFileDevice::NoError && file.atEnd();
}

bool parseIndex(const QByteArray& bytes, QList<HistoryRecord>* records, bool* repaired,
    QHash<qint64, QDateTime>* localTimes)
{
    records->clear();
    if (repaired)
        *repaired = false;
    KeptParser& kept = keptParser();
    std::unique_lock<QMutex> keptLock(kept.mutex, std::defer_lock);
    std::optional<simdjson::dom::parser> ownParser;
    simdjson::dom::parser& parser
        = bytes.size() <= kKeptParserMaxBytes && keptLock.try_lock() ? kept.parser : ownParser.emplace();
    simdjson::dom::element document;
    // Text read with readIndexFile() has the padding simdjson reads past the end.
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    const auto result = padded ? parser.parse(bytes.constData(), size_t(bytes.size()), false)
                               : parser.parse(bytes.constData(), size_t(bytes.size()), true);
    if (result.get(document) != simdjson::SUCCESS) {
        if (keptLock.owns_lock())
            keptLock.unlock();
        if (parseWithQt(bytes, records)) {
            if (localTimes)
                localTimes->clear();
            return true;
        }
        // One bad byte in a note must not cost every record: broken UTF-8
        // sequences become replacement characters.
        const QByteArray valid = QString::fromUtf8(bytes).toUtf8();
        if (valid == bytes || !parseIndex(valid, records, nullptr, localTimes))
            return false;
        if (repaired)
            *repaired = true;
        return true;
    }
    if (!document.is_array())
        return false;
    const simdjson::dom::array array = document;
    LocalTimes times;
    if (localTimes)
        times.earlier = std::move(*localTimes);
    times.current.reserve(qsizetype(array.size()));
    records->reserve(qsizetype(array.size()));
    for (const simdjson::dom::element element : array)
        records->append(readRecord(
            element.is_object() ? SimdObject(simdjson::dom::object(element)) : SimdObject(), &times));
    if (localTimes)
        *localTimes = std::move(times.current);
    return true;
}

} // namespace kivrel::history
