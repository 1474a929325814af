// Expansion of %NAME% environment references, with the remembered-position stop.
#include "ExpandEnvRefs.h"

#include <optional>

namespace linepick {

void ExpandEnvRefs(std::string& text, const EnvLookup& lookup) {
    // Position of the last opening percent sign handled: a reference that comes back
    // unchanged (undefined name) puts its percent sign there again, which ends the expansion.
    std::optional<std::size_t> remembered;
    std::size_t expanded = 0;
    for (;;) {
        // A value that refers back to its own variable would grow the text for ever.
        if (expanded >= MaxExpandedReferences) return;

        const std::size_t p = text.find('%');
        if (p == std::string::npos || p == remembered) return;
        remembered = p;
        text.erase(p, 1);

        const std::size_t close = text.find('%', p);
        if (close == std::string::npos) return;  // a lone percent sign goes, the rest stays
        const std::string name = text.substr(p, close - p);
        text.erase(p, name.size() + 1);
        if (name.empty()) continue;

        std::string reference = "%" + name + "%";
        std::string value = lookup(reference);
        if (const std::size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
        ++expanded;
        if (text.size() + value.size() > MaxExpandedLength) {
            // Too long to take in: the reference stays as written and the expansion ends here.
            text.insert(p, reference);
            return;
        }
        text.insert(p, value);
    }
}

EnvLookup VariableLookup(VariableValue value) {
    return [value = std::move(value)](std::string_view reference) {
        std::optional<std::string> found = value(reference.substr(1, reference.size() - 2));
        return found ? std::move(*found) : std::string(reference);
    };
}

}  // namespace linepick
