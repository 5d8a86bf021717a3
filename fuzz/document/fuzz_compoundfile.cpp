// Opens arbitrary bytes as a compound file and reads every stream of every storage. Any input must
// end in a clear result code: no crash, no hang, no unbounded allocation.
#include "document/CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ComPtr<IStorage> root;
    if (FAILED(OpenCompoundBytes(data, size, root)))
        return 0;
    constexpr DWORD mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
    std::vector<ComPtr<IStorage>> work{root};
    std::vector<std::uint8_t> buffer(4096);
    while (!work.empty()) {
        ComPtr<IStorage> storage = std::move(work.back());
        work.pop_back();
        ComPtr<IEnumElements> elements;
        if (FAILED(storage->EnumElements(elements)))
            continue;
        TStorageElement e;
        while (elements->Next(e) == S_OK) {
            if (e.Type == STGTY_STORAGE) {
                ComPtr<IStorage> child;
                if (SUCCEEDED(storage->OpenStorage(e.Name, mode, child)))
                    work.push_back(child);
                continue;
            }
            ComPtr<IStream> stream;
            if (FAILED(storage->OpenStream(e.Name, mode, stream)))
                continue;
            std::uint64_t total = 0;
            for (;;) {
                ULONG got = 0;
                if (FAILED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got)) || got == 0)
                    break;
                total += got;
            }
            if (total != e.Size)
                __builtin_trap();
        }
    }
    return 0;
}
