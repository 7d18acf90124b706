// libFuzzer target: any bytes as the instrument's answer to a sent script, with the
// position it names carried back into an editor text made of the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/script_send.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SendReply reply = ParseSendReply(bytes);
    if (reply.accepted != (reply.position < 0))
        std::abort();
    const EditorRange range = EditorRangeOfSendPosition(bytes, reply.position);
    if (range.start > range.end || range.end > bytes.size())
        std::abort();
    return 0;
}
