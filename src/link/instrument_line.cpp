#include "link/instrument_line.h"

#include "link/serial_port.h"

int OpenInstrumentLine(SerialPort& port, const std::string& name) {
    SerialParams params;
    params.baud = 19200;
    const int result = port.Open(name.c_str(), &params);
    if (result < 0)
        return result;
    port.SetBaudRate(38400);
    return result;
}

bool QueryInstrumentIdentity(IoDevice& device, InstrumentIdentity& identity, ReplyLine& reply,
                             const LinkIdle& idle) {
    reply = ReplyLine{};
    const int size = static_cast<int>(kIdentityQuery.size());
    if (device.Write(kIdentityQuery.data(), size) != size) {
        reply.end = LinkEnd::LineLost;
        return false;
    }
    reply = ReadReplyLine(device, '\n', kIdentifyTimeoutMs, idle);
    return reply.end == LinkEnd::Done && ParseIdentityReply(reply.bytes, identity);
}
