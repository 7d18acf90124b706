/*
 * Tests LinkTrace, a size-bounded record of bytes sent and received on serial ports, and
 * TraceLine, which formats one recorded chunk as a text line. Record appends bytes to the newest
 * chunk while the port and direction stay the same and no line feed has ended it; otherwise it
 * starts a new numbered chunk. Bytes past the capacity are dropped from the oldest end. Readers
 * poll with Since, passing the highest number they have seen, and the numbers keep rising across
 * Clear, even when threads record at once.
 */
#include "link/link_trace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

TEST(LinkTraceTest, LinesShowTimeDirectionAndEscapedOrHexBytes) {
    TraceChunk chunk;
    chunk.seconds = 12.3456;
    chunk.port = "com1";
    chunk.direction = TraceDirection::Out;
    chunk.bytes = std::string("calc:form \"a\\b\"\n\x01\xff", 18);
    // The time is right-aligned in 10 characters with 3 decimals, so 12.3456 gives 12.346; > marks
    // output and < input. A backslash is doubled, a line feed becomes \n and other unprintable
    // bytes become \xHH in capitals, while a double quote is left as it is.
    EXPECT_EQ(TraceLine(chunk, false), "    12.346 com1 > calc:form \"a\\\\b\"\\n\\x01\\xFF");
    chunk.direction = TraceDirection::In;
    chunk.bytes = "-1;\n";
    chunk.seconds = 0;
    EXPECT_EQ(TraceLine(chunk, false), "     0.000 com1 < -1;\\n");
    // Hex mode shows every byte as two capital digits, separated by spaces.
    EXPECT_EQ(TraceLine(chunk, true), "     0.000 com1 < 2D 31 3B 0A");
}

TEST(LinkTraceTest, KeepsTheNewestBytesWithinItsCapacity) {
    LinkTrace trace(10);
    trace.Opened("com1");
    trace.Record("com1", TraceDirection::Out, "*idn?\n", 6);
    trace.Record("com1", TraceDirection::In, "", 0);  // nothing moved: no chunk
    trace.Record("com1", TraceDirection::In, "X,VARO19\n", 9);
    // With capacity 10 and 6+9=15 bytes recorded, the 5 oldest bytes are dropped.
    EXPECT_EQ(trace.BytesHeld(), 10u);
    const auto all = trace.Since(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bytes, "\n") << "the oldest chunk loses its front";
    EXPECT_EQ(all[1].bytes, "X,VARO19\n");
    EXPECT_EQ(all[1].number, 2u);
    EXPECT_EQ(trace.Since(1).size(), 1u) << "a reader follows from the last chunk it saw";

    trace.Record("com2", TraceDirection::Out, "0123456789abcdef", 16);
    const auto big = trace.Since(0);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].bytes, "6789abcdef") << "one write larger than the ring keeps its end";
    EXPECT_EQ(big[0].port, "com2");

    trace.Clear();
    EXPECT_TRUE(trace.Since(0).empty());
    EXPECT_EQ(trace.BytesHeld(), 0u);
    EXPECT_EQ(trace.Newest(), 3u) << "numbers go on after a clear, so readers stay right";
}

TEST(LinkTraceTest, PiecesOfOneBurstAreOneChunkUpToALineFeed) {
    LinkTrace trace;
    trace.Opened("com1");
    trace.Record("com1", TraceDirection::In, "X,VA", 4);
    const uint64_t seen = trace.Newest();
    trace.Record("com1", TraceDirection::In, "RO19\n", 5);
    trace.Record("com1", TraceDirection::In, "-1;", 3);   // after a line feed: a new line
    trace.Record("com1", TraceDirection::Out, "gtl", 3);  // the other way: a new line
    trace.Record("com2", TraceDirection::Out, "*", 1);    // another port: a new line
    const auto all = trace.Since(0);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].bytes, "X,VARO19\n");
    EXPECT_EQ(all[1].bytes, "-1;");
    // The first piece's chunk had number seen; growing it gave it a newer number, so Since(seen)
    // returns it again under the same id.
    const auto grown = trace.Since(seen);
    ASSERT_EQ(grown.size(), 4u) << "the grown chunk comes again, with what followed it";
    EXPECT_EQ(grown[0].id, all[0].id);
}

TEST(LinkTraceTest, PortsRecordingAtOnceLoseNothing) {
    LinkTrace trace;
    std::vector<std::thread> ports;
    for (const char* name : {"com1", "com2", "com3"})
        ports.emplace_back([&trace, name] {
            trace.Opened(name);
            for (int i = 0; i < 1000; ++i)
                trace.Record(name, TraceDirection::In, "ab", 2);
        });
    for (auto& port : ports)
        port.join();
    // Three ports times 1000 writes of 2 bytes; this relies on the default capacity holding all
    // 6000 bytes.
    EXPECT_EQ(trace.BytesHeld(), 6000u);
    std::map<std::string, std::string> byPort;
    for (const TraceChunk& chunk : trace.Since(0))
        byPort[chunk.port] += chunk.bytes;
    for (const char* name : {"com1", "com2", "com3"})
        EXPECT_EQ(byPort[name].size(), 2000u) << name;
}
