// Feeds arbitrary bytes to the input-file reader: the first line decides
// where the bytes split into "mouse.json" and "key.json". Whatever is read
// must write and read back to the same files.

#include "record/InputStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split
        = size > 0 ? static_cast<qsizetype>(data[0]) * static_cast<qsizetype>(size) / 256 : 0;
    const kivrel::record::InputStore store
        = kivrel::record::parseInputStore(bytes.left(split), bytes.mid(split));
    const QByteArray mouse = kivrel::record::serializeMouse(store);
    const QByteArray keys = kivrel::record::serializeKey(store);
    const kivrel::record::InputStore again = kivrel::record::parseInputStore(mouse, keys);
    if (kivrel::record::serializeMouse(again) != mouse || kivrel::record::serializeKey(again) != keys)
        std::abort();
    return 0;
}
