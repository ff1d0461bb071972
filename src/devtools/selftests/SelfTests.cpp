#include "devtools/selftests/SelfTests.h"

#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"

namespace kivrel {

int runModifierState(const QString&)
{
    QTextStream& out = stdoutStream();
    out << "修饰键状态(前)=0x" << Qt::hex << dev::heldModifierMask().value_or(0) << Qt::dec << '\n';
    out.flush();
    dev::releaseAllModifiers();
    dev::pump(400);
    const unsigned after = dev::heldModifierMask().value_or(0);
    out << "修饰键状态(后)=0x" << Qt::hex << after << Qt::dec << '\n';
    out.flush();
    return after != 0 ? 1 : 0;
}

} // namespace kivrel
