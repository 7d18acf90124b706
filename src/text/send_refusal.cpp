#include "text/send_refusal.h"

#include "text/untravelling_byte.h"

namespace {

bool StartsWithUtf16Mark(std::string_view script) {
    // FF FE (little-endian) or FE FF (big-endian), as bytes or as the code page's "ÿþ"/"þÿ"
    // in UTF-8.
    for (const std::string_view mark :
         {std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF"),
          std::string_view("\xC3\xBF\xC3\xBE"), std::string_view("\xC3\xBE\xC3\xBF")})
        if (script.substr(0, mark.size()) == mark)
            return true;
    return false;
}

}  // namespace

std::optional<SendRefusal> FindSendRefusal(std::string_view script) {
    if (StartsWithUtf16Mark(script))
        return SendRefusal{SendRefusalReason::Utf16, 0};
    const std::optional<UntravellingByte> found = FirstUntravellingByte(script);
    if (!found)
        return std::nullopt;
    return SendRefusal{
        found->kind == UntravellingKind::Quote ? SendRefusalReason::Quote : SendRefusalReason::Nul,
        found->offset};
}
