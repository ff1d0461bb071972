#include "ui/ColorChooser.h"

namespace kivrel::ui {

namespace {

ColorChooserFactory& factorySlot()
{
    static ColorChooserFactory factory;
    return factory;
}

} // namespace

void setColorChooserFactory(ColorChooserFactory factory)
{
    factorySlot() = std::move(factory);
}

ColorChooser* createColorChooser()
{
    const ColorChooserFactory& factory = factorySlot();
    return factory ? factory() : nullptr;
}

} // namespace kivrel::ui
