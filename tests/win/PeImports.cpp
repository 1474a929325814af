// Reading the import directories of a PE file straight from its bytes (no loader involved).
#include "PeImports.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace linepick::test {

namespace {

class PeFile {
public:
    explicit PeFile(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    template <typename T>
    std::optional<T> At(std::size_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return std::nullopt;
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    std::optional<std::string> TextAt(std::size_t offset) const {
        if (offset >= bytes_.size()) return std::nullopt;
        const auto* start = bytes_.data() + offset;
        const auto* end = static_cast<const char*>(std::memchr(start, '\0', bytes_.size() - offset));
        if (end == nullptr) return std::nullopt;
        return std::string(start, end);
    }

private:
    std::vector<char> bytes_;
};

struct Layout {
    std::vector<IMAGE_SECTION_HEADER> sections;
    IMAGE_DATA_DIRECTORY imports{};
    IMAGE_DATA_DIRECTORY delayImports{};

    std::optional<std::size_t> FileOffset(DWORD rva) const {
        for (const auto& s : sections) {
            const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva - s.VirtualAddress < size)
                return std::size_t{s.PointerToRawData} + (rva - s.VirtualAddress);
        }
        return std::nullopt;
    }
};

std::optional<Layout> ReadLayout(const PeFile& file) {
    const auto dos = file.At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
    const std::size_t nt = static_cast<std::size_t>(dos->e_lfanew);
    const auto signature = file.At<DWORD>(nt);
    const auto header = file.At<IMAGE_FILE_HEADER>(nt + sizeof(DWORD));
    if (!signature || *signature != IMAGE_NT_SIGNATURE || !header) return std::nullopt;
    const std::size_t optional = nt + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    const auto magic = file.At<WORD>(optional);
    if (!magic) return std::nullopt;

    Layout layout;
    std::size_t directories = 0;
    DWORD directoryCount = 0;
    if (*magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        const auto o = file.At<IMAGE_OPTIONAL_HEADER64>(optional);
        if (!o) return std::nullopt;
        directories = optional + offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory);
        directoryCount = o->NumberOfRvaAndSizes;
    } else if (*magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        const auto o = file.At<IMAGE_OPTIONAL_HEADER32>(optional);
        if (!o) return std::nullopt;
        directories = optional + offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory);
        directoryCount = o->NumberOfRvaAndSizes;
    } else {
        return std::nullopt;
    }
    const auto directory = [&](DWORD index) {
        if (index >= directoryCount) return IMAGE_DATA_DIRECTORY{};
        return file.At<IMAGE_DATA_DIRECTORY>(directories + index * sizeof(IMAGE_DATA_DIRECTORY))
            .value_or(IMAGE_DATA_DIRECTORY{});
    };
    layout.imports = directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    layout.delayImports = directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);

    const std::size_t sectionTable = optional + header->SizeOfOptionalHeader;
    for (WORD i = 0; i < header->NumberOfSections; ++i) {
        const auto section = file.At<IMAGE_SECTION_HEADER>(sectionTable + i * sizeof(IMAGE_SECTION_HEADER));
        if (!section) return std::nullopt;
        layout.sections.push_back(*section);
    }
    return layout;
}

// Walks a table of fixed-size descriptors that ends with an all-zero one, collecting each one's DLL name.
template <typename Descriptor, typename NameRva>
bool CollectNames(const PeFile& file, const Layout& layout, const IMAGE_DATA_DIRECTORY& directory, NameRva nameRva,
                  std::vector<std::string>& names) {
    if (directory.VirtualAddress == 0) return true;
    const auto start = layout.FileOffset(directory.VirtualAddress);
    if (!start) return false;
    for (std::size_t offset = *start;; offset += sizeof(Descriptor)) {
        const auto descriptor = file.At<Descriptor>(offset);
        if (!descriptor) return false;
        const DWORD rva = nameRva(*descriptor);
        if (rva == 0) return true;
        const auto nameOffset = layout.FileOffset(rva);
        const auto name = nameOffset ? file.TextAt(*nameOffset) : std::nullopt;
        if (!name) return false;
        names.push_back(*name);
    }
}

}  // namespace

std::optional<std::vector<std::string>> ImportedDllNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const PeFile file(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
    const auto layout = ReadLayout(file);
    if (!layout) return std::nullopt;

    std::vector<std::string> names;
    const bool imports = CollectNames<IMAGE_IMPORT_DESCRIPTOR>(
        file, *layout, layout->imports, [](const IMAGE_IMPORT_DESCRIPTOR& d) { return d.Name; }, names);
    const bool delayed = CollectNames<IMAGE_DELAYLOAD_DESCRIPTOR>(
        file, *layout, layout->delayImports, [](const IMAGE_DELAYLOAD_DESCRIPTOR& d) { return d.DllNameRVA; }, names);
    if (!imports || !delayed) return std::nullopt;
    return names;
}

}  // namespace linepick::test
