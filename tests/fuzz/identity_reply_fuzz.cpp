// libFuzzer target: any bytes as the instrument's identification reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/instrument_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    InstrumentIdentity identity;
    if (ParseIdentityReply(reply, identity)) {
        // The model is the text between the last commas but two, so it can hold none.
        if (identity.model.find(',') != std::string::npos)
            std::abort();
        CheckFirmware(identity);
    }
    return 0;
}
