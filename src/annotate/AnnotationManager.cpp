#include "annotate/AnnotationManager.h"

#include "annotate/AnnotationJson.h"
#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/LineShape.h"
#include "annotate/MagnifierShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/MosaicPathShape.h"
#include "annotate/MosaicShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/SequenceShape.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/SpotlightShape.h"
#include "annotate/TextShape.h"
#include "annotate/WatermarkShape.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

constexpr SequenceNumberType kAllNumberTypes[] = {
    SequenceNumberType::Arabic,
    SequenceNumberType::UpperLetter,
    SequenceNumberType::LowerLetter,
    SequenceNumberType::Chinese,
    SequenceNumberType::RomanUpper,
    SequenceNumberType::RomanLower,
};

// The numbering type whose storage name is exactly `name`, if any.
std::optional<SequenceNumberType> knownNumberType(const QString& name)
{
    for (const SequenceNumberType type : kAllNumberTypes) {
        if (enumToString(type) == name)
            return type;
    }
    return std::nullopt;
}

template <typename T> T* as(BaseShape* shape)
{
    return dynamic_cast<T*>(shape);
}

} // namespace

AnnotationManager::AnnotationManager()
    : color(BaseShape::defaultColor())
    , m_ownerThread(QThread::currentThreadId())
{ }

AnnotationManager::~AnnotationManager() = default;

int AnnotationManager::indexOf(const BaseShape* shape) const
{
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].get() == shape)
            return static_cast<int>(i);
    }
    return -1;
}

void AnnotationManager::forgetShape(const BaseShape* shape)
{
    for (BaseShape** pointer : { &activeShape, &hoverShape, &pickedShape, &activatedShape }) {
        if (*pointer == shape)
            *pointer = nullptr;
    }
}

std::unique_ptr<BaseShape> AnnotationManager::takeShape(int index)
{
    auto shape = std::move(shapes[size_t(index)]);
    shapes.erase(shapes.begin() + index);
    return shape;
}

bool AnnotationManager::usesSmartErase() const
{
    return std::any_of(
        shapes.begin(), shapes.end(), [](const auto& s) { return s->type == ToolType::SmartErase; });
}

WatermarkShape* AnnotationManager::watermarkShape() const
{
    for (const auto& shape : shapes) {
        if (auto* w = dynamic_cast<WatermarkShape*>(shape.get()))
            return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- options

void AnnotationManager::setTool(ToolType next)
{
    if (tool == ToolType::Watermark && next != ToolType::Watermark)
        saveHistory();
    tool = next;
    hoverShape = nullptr;
    if (pickedShape && pickedShape->type != next)
        pickedShape = nullptr;
    if (next == ToolType::Watermark)
        syncWatermarkOptions();
}

void AnnotationManager::setColor(const QString& colour)
{
    color = colour;
    if (activeShape && activeShape->color != colour) {
        activeShape->color = colour;
        saveHistory();
    }
    if (tool == ToolType::Watermark)
        applyWatermark(true);
}

void AnnotationManager::setColorLive(const QString& colour)
{
    color = colour;
    if (activeShape)
        activeShape->color = colour;
    if (tool == ToolType::Watermark)
        applyWatermark(false);
}

// Each setter below changes the active shape only when its value differs,
// and tells whether it did; the recording variants then add a history step.
static bool applyThickness(AnnotationManager& m, double value)
{
    m.baseThickness = value;
    m.thickness = value * m.sizeScale;
    if (!m.activeShape || m.activeShape->thickness == m.thickness)
        return false;
    m.activeShape->thickness = m.thickness;
    return true;
}

static bool applyFontSize(AnnotationManager& m, double value)
{
    m.baseFontSize = value;
    m.fontSize = value * m.sizeScale;
    if (auto* text = dynamic_cast<TextShape*>(m.activeShape)) {
        if (text->fontSize == m.fontSize)
            return false;
        text->fontSize = m.fontSize;
        text->updateSizeByText();
        return true;
    }
    if (auto* marker = dynamic_cast<SequenceShape*>(m.activeShape);
        marker && marker->fontSize != m.fontSize) {
        marker->fontSize = m.fontSize;
        return true;
    }
    return false;
}

void AnnotationManager::setThickness(double value)
{
    if (applyThickness(*this, value))
        saveHistory();
}

void AnnotationManager::setThicknessLive(double value)
{
    applyThickness(*this, value);
}

void AnnotationManager::setFontSize(double value)
{
    if (applyFontSize(*this, value))
        saveHistory();
}

void AnnotationManager::setFontSizeLive(double value)
{
    applyFontSize(*this, value);
}

void AnnotationManager::setFontFamily(const QString& family)
{
    fontFamily = family;
    if (auto* text = as<TextShape>(activeShape); text && text->fontFamily != family) {
        text->fontFamily = family;
        saveHistory();
    }
    if (tool == ToolType::Watermark)
        applyWatermark(true);
}

// Sets one field of the active shape when it is of kind T and differs, then
// records a step.
template <typename T, typename V> static void changeActive(AnnotationManager& m, V T::*field, const V& value)
{
    if (auto* shape = dynamic_cast<T*>(m.activeShape); shape && !(shape->*field == value)) {
        shape->*field = value;
        m.saveHistory();
    }
}

void AnnotationManager::setTextStyle(TextStyle style)
{
    textStyle = style;
    changeActive(*this, &TextShape::textStyle, style);
}

void AnnotationManager::setArrowStyle(ArrowStyle style)
{
    arrowStyle = style;
    if (auto* arrow = as<ArrowShape>(activeShape); arrow && arrow->arrowStyle != style) {
        arrow->arrowStyle = style;
        saveHistory();
    }
}

void AnnotationManager::setEraseWholeBox(bool on)
{
    eraseWholeBox = on;
    changeActive(*this, &SmartEraseShape::eraseSolver, on ? EraseSolver::WholeBox : EraseSolver::Auto);
}

void AnnotationManager::setMosaicMode(MosaicMode mode)
{
    mosaicMode = mode;
    if (auto* rect = as<MosaicShape>(activeShape); rect && rect->mosaicMode != mode) {
        rect->mosaicMode = mode;
        saveHistory();
    } else if (auto* path = as<MosaicPathShape>(activeShape); path && path->mosaicMode != mode) {
        path->mosaicMode = mode;
        saveHistory();
    }
}

void AnnotationManager::setMosaicIntensity(double value)
{
    mosaicIntensity = value;
    if (auto* rect = as<MosaicShape>(activeShape); rect && rect->mosaicMode == MosaicMode::Mosaic)
        rect->mosaicIntensity = value;
    else if (auto* path = as<MosaicPathShape>(activeShape); path && path->mosaicMode == MosaicMode::Mosaic)
        path->mosaicIntensity = value;
}

void AnnotationManager::setBlurIntensity(double value)
{
    blurIntensity = value;
    if (auto* rect = as<MosaicShape>(activeShape); rect && rect->mosaicMode == MosaicMode::Blur)
        rect->mosaicIntensity = value;
    else if (auto* path = as<MosaicPathShape>(activeShape); path && path->mosaicMode == MosaicMode::Blur)
        path->mosaicIntensity = value;
}

void AnnotationManager::setSpotlightRound(bool round)
{
    spotlightRound = round;
    changeActive(*this, &SpotlightShape::isRound, round);
}

void AnnotationManager::setSpotlightDim(double dim)
{
    spotlightDim = dim;
    changeActive(*this, &SpotlightShape::dim, dim);
}

void AnnotationManager::setMagnifierRound(bool round)
{
    magnifierRound = round;
    changeActive(*this, &MagnifierShape::isRound, round);
}

void AnnotationManager::setMagnifierZoom(double zoom)
{
    magnifierZoom = zoom;
    changeActive(*this, &MagnifierShape::zoom, zoom);
}

void AnnotationManager::setMagnifierDash(double dash)
{
    magnifierDash = dash;
    changeActive(*this, &MagnifierShape::dash, dash);
}

void AnnotationManager::setSizeScale(double scale)
{
    sizeScale = std::isfinite(scale) && scale > 0 ? scale : 1;
    thickness = sizeScale * baseThickness;
    fontSize = sizeScale * baseFontSize;
}

void AnnotationManager::setWatermarkText(const QString& text, bool apply)
{
    watermarkText = text;
    applyWatermark(apply);
}

void AnnotationManager::setWatermarkMode(const QString& mode)
{
    watermarkMode = mode;
    applyWatermark(true);
}

void AnnotationManager::setWatermarkOpacity(double opacity, bool apply)
{
    watermarkOpacity = !(opacity >= 0.05) ? 0.05 : std::min(opacity, 1.0);
    applyWatermark(apply);
}

void AnnotationManager::setWatermarkSize(double size, bool apply)
{
    watermarkSize = !(size >= 8) ? 8 : std::min(size, 200.0);
    applyWatermark(apply);
}

void AnnotationManager::syncWatermarkOptions()
{
    const WatermarkShape* w = watermarkShape();
    if (!w)
        return;
    watermarkText = w->text;
    watermarkMode = w->mode;
    watermarkOpacity = w->opacity;
    if (sizeScale > 0)
        watermarkSize = w->fontSize / sizeScale;
}

void AnnotationManager::applyWatermark(bool save)
{
    WatermarkShape* w = watermarkShape();
    if (watermarkText.isEmpty()) {
        if (!w)
            return;
        forgetShape(w);
        takeShape(indexOf(w));
        if (save)
            saveHistory();
        return;
    }
    if (!w) {
        auto created = std::make_unique<WatermarkShape>();
        w = created.get();
        shapes.push_back(std::move(created));
    }
    if (w->text != watermarkText)
        w->stamp = QDateTime::currentMSecsSinceEpoch();
    w->text = watermarkText;
    w->mode = watermarkMode;
    w->opacity = watermarkOpacity;
    w->fontSize = watermarkSize * sizeScale;
    w->fontFamily = fontFamily;
    w->color = color;
    w->selected = false;
    if (save)
        saveHistory();
}

void AnnotationManager::syncOptionsFromShape(const BaseShape& s)
{
    color = s.color;
    if (s.type != ToolType::Mosaic && s.type != ToolType::MosaicPen && s.type != ToolType::Spotlight) {
        thickness = s.thickness;
        if (sizeScale > 0)
            baseThickness = thickness / sizeScale;
    }
    if (s.type == ToolType::Arrow) {
        arrowStyle = s.arrowStyle;
    } else if (dynamic_cast<const MarkerRectShape*>(&s)) {
        markerStyle = MarkerStyle::Rect;
    } else if (s.type == ToolType::Marker) {
        markerStyle = MarkerStyle::Freehand;
    } else if (const auto* m = dynamic_cast<const MosaicShape*>(&s)) {
        mosaicMode = m->mosaicMode;
        (m->mosaicMode == MosaicMode::Blur ? blurIntensity : mosaicIntensity) = m->mosaicIntensity;
    } else if (const auto* p = dynamic_cast<const MosaicPathShape*>(&s)) {
        mosaicMode = p->mosaicMode;
        (p->mosaicMode == MosaicMode::Blur ? blurIntensity : mosaicIntensity) = p->mosaicIntensity;
    } else if (const auto* spot = dynamic_cast<const SpotlightShape*>(&s)) {
        spotlightRound = spot->isRound;
        spotlightDim = spot->dim;
    } else if (const auto* lens = dynamic_cast<const MagnifierShape*>(&s)) {
        magnifierRound = lens->isRound;
        magnifierZoom = lens->zoom;
        magnifierDash = lens->dash;
    } else if (const auto* text = dynamic_cast<const TextShape*>(&s)) {
        textStyle = text->textStyle;
    }
}

std::unique_ptr<BaseShape> AnnotationManager::createShapeForTool(double, double)
{
    const double mosaicValue = mosaicMode == MosaicMode::Blur ? blurIntensity : mosaicIntensity;
    switch (tool) {
    case ToolType::Rect:
    case ToolType::Circle:
    case ToolType::Line: {
        std::unique_ptr<BaseShape> s;
        if (tool == ToolType::Rect)
            s = std::make_unique<RectShape>();
        else if (tool == ToolType::Circle)
            s = std::make_unique<CircleShape>();
        else
            s = std::make_unique<LineShape>();
        s->thickness = thickness;
        return s;
    }
    case ToolType::Arrow: {
        auto s = std::make_unique<ArrowShape>();
        s->thickness = thickness;
        s->arrowStyle = arrowStyle;
        return s;
    }
    case ToolType::Pen: {
        auto s = std::make_unique<PathShape>(ToolType::Pen);
        s->thickness = thickness;
        return s;
    }
    case ToolType::Marker: {
        std::unique_ptr<BaseShape> s;
        if (markerStyle == MarkerStyle::Rect)
            s = std::make_unique<MarkerRectShape>();
        else
            s = std::make_unique<PathShape>(ToolType::Marker);
        s->thickness = thickness;
        s->opacity = 1;
        s->compositeOperation = QStringLiteral("multiply");
        return s;
    }
    case ToolType::Sequence: {
        auto s = std::make_unique<SequenceShape>();
        s->fontSize = fontSize;
        s->numberType = sequenceType;
        s->seqNumber = sequenceCounters.value(sequenceType, 1);
        sequenceCounters[sequenceType]
            = std::min(s->seqNumber, annotation_limits::kMaxSequenceNumber - 1) + 1;
        return s;
    }
    case ToolType::Mosaic: {
        auto s = std::make_unique<MosaicShape>();
        s->mosaicMode = mosaicMode;
        s->mosaicIntensity = mosaicValue;
        return s;
    }
    case ToolType::MosaicPen: {
        auto s = std::make_unique<MosaicPathShape>();
        s->mosaicMode = mosaicMode;
        s->mosaicIntensity = mosaicValue;
        s->thickness = 5;
        return s;
    }
    case ToolType::SmartErase: {
        auto s = std::make_unique<SmartEraseShape>();
        s->eraseSolver = eraseWholeBox ? EraseSolver::WholeBox : EraseSolver::Auto;
        return s;
    }
    case ToolType::Spotlight: {
        auto s = std::make_unique<SpotlightShape>();
        s->isRound = spotlightRound;
        s->dim = spotlightDim;
        return s;
    }
    case ToolType::Magnifier: {
        auto s = std::make_unique<MagnifierShape>();
        s->isRound = magnifierRound;
        s->zoom = magnifierZoom;
        s->dash = magnifierDash;
        s->thickness = thickness;
        return s;
    }
    case ToolType::Text: {
        auto s = std::make_unique<TextShape>();
        s->fontSize = std::max(12 * sizeScale, fontSize);
        s->textStyle = textStyle;
        s->fontFamily = fontFamily;
        s->applyPadScale(sizeScale);
        s->updateSizeByText();
        return s;
    }
    default:
        return nullptr;
    }
}

BaseShape* AnnotationManager::duplicateActiveShape(double offset)
{
    if (!activeShape || !activeShape->selected || indexOf(activeShape) < 0)
        return nullptr;
    if (const auto* text = as<TextShape>(activeShape); text && text->editing)
        return nullptr;
    auto copy = createShapeFromJson(activeShape->toJson());
    if (!copy)
        return nullptr;
    copy->id = BaseShape::newId();
    const double d = offset * (sizeScale > 0 ? sizeScale : 1);
    copy->move(d, d);
    if (auto* marker = dynamic_cast<SequenceShape*>(copy.get()))
        marker->seqNumber = std::min(maxSeqNum() + 1, annotation_limits::kMaxSequenceNumber);
    clearSelection();
    BaseShape* shape = copy.get();
    shapes.push_back(std::move(copy));
    activeShape = shape;
    shape->selected = true;
    pickedShape = shape;
    syncOptionsFromShape(*shape);
    activatedShape = shape;
    saveHistory();
    return shape;
}

// ---------------------------------------------------------------- history

void AnnotationManager::saveHistory()
{
    const QString snapshot = serializeAnnotations();
    if (historyIndex >= 0 && historyIndex < history.size() && history.at(historyIndex) == snapshot)
        return;
    while (history.size() > historyIndex + 1)
        history.removeLast();
    history.append(snapshot);
    historyIndex = int(history.size()) - 1;
    while (history.size() > kMaxHistory) {
        history.removeFirst();
        --historyIndex;
        ++historyDropped;
    }
}

void AnnotationManager::undo()
{
    if (historyIndex <= 0)
        return;
    --historyIndex;
    restoreHistoryStep(history.at(historyIndex));
}

void AnnotationManager::redo()
{
    if (historyIndex + 1 >= history.size())
        return;
    ++historyIndex;
    restoreHistoryStep(history.at(historyIndex));
}

void AnnotationManager::restoreHistoryStep(const QString& json)
{
    rebuildFrom(json);
    clearSelection();
    if (tool == ToolType::Watermark) {
        if (watermarkShape())
            syncWatermarkOptions();
        else if (!watermarkText.isEmpty())
            watermarkText.clear();
    }
}

bool AnnotationManager::rebuildFrom(const QString& json)
{
    activeShape = hoverShape = pickedShape = activatedShape = nullptr;
    handleIndex = -1;
    while (!shapes.empty())
        shapes.pop_back();
    bool ok = false;
    shapes = readAnnotationDocument(json, &ok);
    syncSequenceCounters();
    ++generation;
    return ok;
}

QString AnnotationManager::serializeAnnotations() const
{
    QJsonArray array;
    for (const auto& shape : shapes)
        array.append(shape->toJson());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString AnnotationManager::serializeSeqCounter() const
{
    QJsonObject object;
    for (auto it = sequenceCounters.cbegin(); it != sequenceCounters.cend(); ++it)
        object.insert(enumToString(it.key()), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool AnnotationManager::loadFromJson(const QString& annotations, const QString& seqCounter,
    const QList<QString>& storedHistory, int storedIndex)
{
    const bool ok = rebuildFrom(annotations);
    sequenceCounters.clear();
    const QJsonDocument counters = QJsonDocument::fromJson(seqCounter.toUtf8());
    if (counters.isObject()) {
        const QJsonObject object = counters.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Unknown names are ignored rather than taken as arabic.
            const auto type = knownNumberType(it.key());
            if (!type)
                continue;
            const double v = it.value().toDouble(std::nan(""));
            const bool whole = std::isfinite(v) && v == std::trunc(v) && v >= INT_MIN && v <= INT_MAX;
            sequenceCounters[*type]
                = whole ? std::clamp(static_cast<int>(v), 1, annotation_limits::kMaxSequenceNumber) : 1;
        }
    }
    clearSelection();
    if (storedHistory.isEmpty()) {
        history = QStringList { serializeAnnotations() };
        historyIndex = 0;
        historyDropped = 0;
        return ok;
    }
    int index = std::clamp(storedIndex, 0, int(storedHistory.size()) - 1);
    // Keep the 30-snapshot cap: the current entry and those nearest before it.
    const int first
        = std::max(0, std::min(index - (kMaxHistory - 1), int(storedHistory.size()) - kMaxHistory));
    history = storedHistory.mid(first, kMaxHistory);
    historyIndex = index - first;
    historyDropped = first;
    return ok;
}

void AnnotationManager::syncSequenceCounters()
{
    QHash<SequenceNumberType, int> highest;
    for (const auto& shape : shapes) {
        if (const auto* marker = dynamic_cast<const SequenceShape*>(shape.get()))
            highest[marker->numberType] = std::max(highest.value(marker->numberType, 0), marker->seqNumber);
    }
    for (const SequenceNumberType type : kAllNumberTypes)
        sequenceCounters[type]
            = std::min(highest.value(type, 0), annotation_limits::kMaxSequenceNumber - 1) + 1;
}

void AnnotationManager::clearSelection()
{
    if (auto* text = as<TextShape>(activeShape);
        text && !text->text.trimmed().isEmpty() && indexOf(text) >= 0)
        saveHistory();
    for (const auto& shape : shapes)
        shape->selected = false;
    activeShape = nullptr;
    dragging = false;
    creating = false;
}

} // namespace kivrel
