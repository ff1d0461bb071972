#include "ocr/PpOcrEngine.h"

#include "ocr/TextDetection.h"
#include "ocr/TextRecognition.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <onnxruntime_cxx_api.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace kivrel::ocr {

namespace {

constexpr auto kDetFolder = "PP-OCRv6_tiny_det_onnx";
constexpr int kMaxInferenceThreads = 4;
constexpr auto kRecFolder = "PP-OCRv6_tiny_rec_onnx";
constexpr int kMaxLines = 64;
constexpr int kMinImageSide = 6;
// Short lines (cells, labels, buttons) read in one model run; measured
// faster than one run each, while long lines gain nothing from batching.
constexpr std::size_t kShortLineBatch = 16;

QString detModelPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kDetFolder)) + QStringLiteral("/inference.onnx");
}

QString recModelPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kRecFolder)) + QStringLiteral("/inference.onnx");
}

QString recConfigPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kRecFolder)) + QStringLiteral("/inference.yml");
}

QString translated(const char* text)
{
    return QCoreApplication::translate("kivrel::ocr::PpOcrEngine", text);
}

// A group-writable path is still safe when its group is the owner's private
// group (same name, no other members), as Debian's user private groups are.
bool isPrivateGroupOf(gid_t gid, uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* pwResult = nullptr;
    if (getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &pwResult) != 0 || !pwResult)
        return false;
    const QByteArray userName(pw.pw_name);
    const gid_t primary = pw.pw_gid;
    group gr{};
    group* grResult = nullptr;
    if (getgrgid_r(gid, &gr, buffer.data(), buffer.size(), &grResult) != 0 || !grResult)
        return false;
    const bool noMembers = !gr.gr_mem || !gr.gr_mem[0];
    return gid == primary && userName == QByteArray(gr.gr_name) && noMembers;
}

// Whether a path can only have been written by this user or by root: a model
// planted in a shared folder by someone else must not be loaded.
bool isTrustedPath(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return false;
    if (st.st_mode & S_IWOTH)
        return false;
    if ((st.st_mode & S_IWGRP) && !isPrivateGroupOf(st.st_gid, st.st_uid))
        return false;
    return true;
}

// Whether no one but this user or root can replace anything below `folder`:
// every folder above it is theirs, and writable by others only when sticky
// (as /tmp is, where others cannot rename or remove what is not theirs).
bool hasTrustedAncestors(const QString& folder)
{
    QString current = QFileInfo(folder).canonicalFilePath();
    if (current.isEmpty())
        return false;
    while (current != QLatin1String("/")) {
        current = QFileInfo(current).path();
        struct stat st{};
        if (::stat(QFile::encodeName(current).constData(), &st) != 0)
            return false;
        if (st.st_uid != geteuid() && st.st_uid != 0)
            return false;
        const bool othersWrite =
            (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !isPrivateGroupOf(st.st_gid, st.st_uid));
        if (othersWrite && !(st.st_mode & S_ISVTX))
            return false;
    }
    return true;
}

bool isTrustedModelRoot(const QString& root)
{
    if (!hasTrustedAncestors(root))
        return false;
    const QDir dir(root);
    QStringList paths{root, dir.filePath(QLatin1String(kDetFolder)), dir.filePath(QLatin1String(kRecFolder)),
                      detModelPath(root), recModelPath(root)};
    if (QFileInfo::exists(recConfigPath(root)))
        paths << recConfigPath(root);
    for (const QString& path : paths) {
        if (!isTrustedPath(path))
            return false;
    }
    return true;
}

bool isUsableModelRoot(const QString& root)
{
    return PpOcrEngine::hasModelFiles(root) && isTrustedModelRoot(root);
}

const QRegularExpression& listEntryPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*-\\s?(.*)$"));
    return pattern;
}

QString unescapeDoubleQuoted(const QString& inner)
{
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar ch = inner.at(i);
        if (ch != QLatin1Char('\\') || i + 1 >= inner.size()) {
            out += ch;
            continue;
        }
        const QChar next = inner.at(++i);
        if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (next == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (next == QLatin1Char('u')) {
            const QString digits = inner.mid(i + 1, 4);
            const bool hex = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
            });
            if (hex) {
                out += QChar(digits.toUShort(nullptr, 16));
                i += 4;
            }
            // Otherwise the "\u" is dropped and what follows stays as text.
        } else {
            out += next;
        }
    }
    return out;
}

} // namespace

struct PpOcrEngine::Private
{
    mutable std::mutex mutex;
    Ort::Env env{ORT_LOGGING_LEVEL_WARNING, "kivrel-ocr"};
    std::unique_ptr<Ort::Session> detSession;
    std::unique_ptr<Ort::Session> recSession;
    std::string detInputName;
    std::string detOutputName;
    std::string recInputName;
    std::string recOutputName;
    QStringList dictionary;

    bool loaded() const { return detSession && recSession && !dictionary.isEmpty(); }

    ~Private()
    {
        dictionary.clear();
        recOutputName.clear();
        recInputName.clear();
        detOutputName.clear();
        detInputName.clear();
        recSession.reset();
        detSession.reset();
    }
};

PpOcrEngine::PpOcrEngine() : d(std::make_unique<Private>()) {}

PpOcrEngine::~PpOcrEngine() = default;

bool PpOcrEngine::isAvailable()
{
    return true;
}

bool PpOcrEngine::hasModelFiles(const QString& root)
{
    return QFileInfo::exists(detModelPath(root)) && QFileInfo::exists(recModelPath(root));
}

QString PpOcrEngine::findModelRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("KIVREL_OCR_MODELS");
    if (!fromEnvironment.isEmpty() && isUsableModelRoot(fromEnvironment))
        return fromEnvironment;

    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        // An installed build keeps its data in ../share/kivrel beside bin/.
        const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/kivrel/models/ocr"));
        if (isUsableModelRoot(installed))
            return installed;
        QDir dir(appDir);
        for (int level = 0; level < 10; ++level) {
            const QString candidate = QDir::cleanPath(dir.filePath(QStringLiteral("models/ocr")));
            if (isUsableModelRoot(candidate))
                return candidate;
            if (!dir.cdUp())
                break;
        }
    }

    const QString appData =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/models/ocr");
    if (isUsableModelRoot(appData))
        return appData;
    return {};
}

QString PpOcrEngine::unquoteYamlScalar(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() < 2)
        return t;
    if (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return unescapeDoubleQuoted(t.mid(1, t.size() - 2));
    return t;
}

QStringList PpOcrEngine::parseCharacterDict(const QByteArray& yaml)
{
    QStringList lines = QString::fromUtf8(yaml).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    QStringList entries;
    qsizetype i = 0;
    while (i < lines.size() && lines.at(i).trimmed() != QLatin1String("character_dict:"))
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = listEntryPattern().match(lines.at(i));
        if (!match.hasMatch())
            break;
        QString value = match.captured(1);
        if (value.startsWith(QLatin1Char('\'')) || value.startsWith(QLatin1Char('"'))) {
            // Drop whatever follows the closing quote, such as a comment.
            value.truncate(value.lastIndexOf(value.at(0)) + 1);
        }
        entries << unquoteYamlScalar(value);
    }
    return entries;
}

bool PpOcrEngine::load(const QString& root, QString* error)
{
    std::lock_guard lock(d->mutex);
    if (d->loaded())
        return true;
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };

    const QString detPath = detModelPath(root);
    const QString recPath = recModelPath(root);
    const QString ymlPath = recConfigPath(root);
    for (const QString& path : {detPath, recPath, ymlPath}) {
        if (!QFileInfo::exists(path))
            return fail(translated("缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）").arg(path));
    }
    QFile yml(ymlPath);
    if (!yml.open(QIODevice::ReadOnly))
        return fail(translated("无法读取 %1").arg(ymlPath));
    const QStringList characters = parseCharacterDict(yml.readAll());
    if (characters.isEmpty())
        return fail(translated("rec 字典为空：%1").arg(ymlPath));

    try {
        Ort::SessionOptions options;
        options.SetIntraOpNumThreads(inferenceThreadCount());
        options.SetGraphOptimizationLevel(GraphOptimizationLevel::ORT_ENABLE_ALL);
        auto det = std::make_unique<Ort::Session>(d->env, detPath.toUtf8().constData(), options);
        auto rec = std::make_unique<Ort::Session>(d->env, recPath.toUtf8().constData(), options);
        Ort::AllocatorWithDefaultOptions allocator;
        d->detInputName = det->GetInputNameAllocated(0, allocator).get();
        d->detOutputName = det->GetOutputNameAllocated(0, allocator).get();
        d->recInputName = rec->GetInputNameAllocated(0, allocator).get();
        d->recOutputName = rec->GetOutputNameAllocated(0, allocator).get();
        d->detSession = std::move(det);
        d->recSession = std::move(rec);
    } catch (const Ort::Exception& e) {
        d->detSession.reset();
        d->recSession.reset();
        return fail(translated("加载 OCR 模型失败：%1").arg(QString::fromUtf8(e.what())));
    }

    d->dictionary.clear();
    d->dictionary.reserve(characters.size() + 2);
    d->dictionary << QString() << characters << QStringLiteral(" ");
    return true;
}

int PpOcrEngine::inferenceThreadCount()
{
    // Qt counts the processors of the process's affinity mask.
    return std::clamp(QThread::idealThreadCount(), 1, kMaxInferenceThreads);
}

bool PpOcrEngine::isLoaded() const
{
    std::lock_guard lock(d->mutex);
    return d->loaded();
}

int PpOcrEngine::dictionarySize() const
{
    std::lock_guard lock(d->mutex);
    return int(d->dictionary.size());
}

OcrResult PpOcrEngine::recognize(const QImage& image)
{
    OcrResult result;
    std::lock_guard lock(d->mutex);
    if (!d->loaded()) {
        result.error = translated("引擎未就绪");
        return result;
    }
    if (image.isNull() || image.width() < kMinImageSide || image.height() < kMinImageSide) {
        result.error = translated("图像太小");
        return result;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        result.error = translated("无法读取图像");
        return result;
    }
    const ImagePixels pixels{reinterpret_cast<const quint32*>(rgb.constBits()), int(rgb.bytesPerLine() / 4)};
    const int w = rgb.width();
    const int h = rgb.height();

    DetectionOutput detection;
    if (!detectTextBoxes(*d->detSession, d->detInputName.c_str(), d->detOutputName.c_str(), pixels.pixels,
                         pixels.stride, w, h, detection, result.error)) {
        return result;
    }
    result.boxCount = detection.boxCount;
    result.detMs = detection.detMs;
    std::vector<TextBox>& boxes = detection.boxes;
    if (boxes.empty()) {
        result.wholeImageFallback = true;
        boxes.push_back({0, 0, w, h, 0.0f, w * h});
    }
    if (boxes.size() > std::size_t(kMaxLines))
        boxes.resize(kMaxLines);

    QElapsedTimer clock;
    clock.start();
    const RecognitionModel model{d->recSession.get(), d->recInputName.c_str(), d->recOutputName.c_str()};

    // What each box is read as: its reading rows, or nothing for an empty box.
    std::vector<std::optional<LineRect>> reading(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& box = boxes[i];
        if (box.right <= box.left || box.bottom <= box.top)
            continue;
        const int boxWidth = box.right - box.left;
        const RowSpan rows = lineReadingRows(pixels, h, box.left, box.top, boxWidth, box.bottom - box.top);
        reading[i] = LineRect{box.left, rows.top, boxWidth, rows.bottom - rows.top};
    }
    const auto isShort = [&reading](std::size_t i) { return reading[i] && isShortLine(reading[i]->w, reading[i]->h); };

    // Short lines are read kShortLineBatch at a time, when the first of them
    // is reached, so a failure still keeps exactly the lines before it.
    std::vector<std::optional<LineText>> shortTexts(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!reading[i])
            continue;
        const LineRect& r = *reading[i];
        const TextBox& box = boxes[i];
        OcrLine line;
        line.box = QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
        LineText read;
        if (isShort(i)) {
            if (!shortTexts[i]) {
                std::vector<std::size_t> batch;
                std::vector<LineRect> rects;
                for (std::size_t j = i; j < boxes.size() && batch.size() < kShortLineBatch; ++j) {
                    if (isShort(j)) {
                        batch.push_back(j);
                        rects.push_back(*reading[j]);
                    }
                }
                std::vector<LineText> texts;
                if (!recognizeShortLines(model, d->dictionary, pixels, rects, texts, result.error))
                    return result;
                for (std::size_t k = 0; k < batch.size(); ++k)
                    shortTexts[batch[k]] = std::move(texts[k]);
            }
            read = *shortTexts[i];
        } else if (!recognizeLine(model, d->dictionary, pixels, r.x, r.y, r.w, r.h, read, result.error)) {
            return result;
        }
        line.text = read.text;
        line.confidence = read.confidence;
        if (!line.text.isEmpty())
            result.lines.append(line);
    }
    result.recMs = double(clock.nsecsElapsed()) / 1e6;
    result.ok = true;
    return result;
}

} // namespace kivrel::ocr
