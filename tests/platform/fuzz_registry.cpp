// libFuzzer target for the settings store's file reader. Not part of the
// default build; build it with clang, for example:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -I.
//     $(pkg-config --cflags Qt6Core) tests/platform/fuzz_registry.cpp
//     platform/RegistryFile.cpp $(pkg-config --libs Qt6Core) -o fuzz_registry
// Checks: no crash, and whatever parses writes back to a text that parses to
// the same tree and writes identically.

#include "platform/RegistryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto doc = RegistryDocument::Parse(input, &error);
    if (!doc) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const QByteArray text = doc->Serialize();
    const auto again = RegistryDocument::Parse(text);
    if (!again || !(*again == *doc) || again->Serialize() != text)
        std::abort();
    return 0;
}
