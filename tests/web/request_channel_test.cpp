#include <gtest/gtest.h>

#include "web/request_channel.h"

namespace tumbrix {
namespace {

using namespace std::string_literals;

// A channel whose bytes the test can see.
class LaidOutChannel : public RequestChannel {
  public:
    using RequestChannel::contents;
};

TEST(RequestChannel, LaysOutTextsAndCountedBytes) {
    LaidOutChannel channel;
    channel.write_text("Qelvorn");
    channel.write_text("");
    channel.write_text("a\0b"s);  // a text ends at its first NUL
    ASSERT_TRUE(channel.write_bytes("x\0y"s));
    EXPECT_EQ(channel.contents(), "Qelvorn\0\0a\0\x03\0\0\0x\0y"s);

    channel.rewind();
    EXPECT_EQ(channel.read_text(), "Qelvorn");
    EXPECT_EQ(channel.read_text(), "");
    EXPECT_EQ(channel.read_text(), "a");
    EXPECT_EQ(channel.read_bytes(), "x\0y"s);
    EXPECT_EQ(channel.read_text(), std::nullopt);
    EXPECT_EQ(channel.read_bytes(), std::nullopt);
}

TEST(RequestChannel, OwnedBytesKeepTheLayout) {
    LaidOutChannel copied;
    LaidOutChannel owned;
    for (LaidOutChannel* channel : {&copied, &owned}) {
        channel->write_text("Qelvorn_OK");
        channel->write_text("HTTP/1.1 200 OK\r\n\r\n");
    }
    const std::string body = "a\0b"s + std::string(5000, 'z');
    ASSERT_TRUE(copied.write_bytes(body));
    ASSERT_TRUE(owned.write_owned_bytes(std::string(body)));
    EXPECT_EQ(owned.contents(), copied.contents());
}

// Taking the bytes gives what reading them gives, whether they end the stream
// (their storage is taken over) or a value follows them (they are copied).
TEST(RequestChannel, TakingBytesGivesWhatReadingGives) {
    const std::string body = "a\0b"s + std::string(5000, 'z');
    for (const bool text_after : {false, true}) {
        SCOPED_TRACE(text_after ? "a text after the bytes" : "the bytes end the stream");
        LaidOutChannel channel;
        channel.write_text("Qelvorn_OK");
        ASSERT_TRUE(channel.write_owned_bytes(std::string(body)));
        if (text_after) channel.write_text("after");
        channel.rewind();
        EXPECT_EQ(channel.read_text(), "Qelvorn_OK");
        EXPECT_EQ(channel.take_bytes(), body);
        if (text_after) {
            EXPECT_EQ(channel.read_text(), "after");
        } else {
            EXPECT_EQ(channel.contents(), "");
            EXPECT_EQ(channel.read_text(), std::nullopt);
        }
    }
    LaidOutChannel cut_short;  // a count larger than what follows it
    cut_short.write_text("Qelvorn_OK");
    cut_short.write_text("\x09\x01\x01");  // a count of 65,801 and nothing after it
    cut_short.rewind();
    EXPECT_EQ(cut_short.read_text(), "Qelvorn_OK");
    EXPECT_EQ(cut_short.take_bytes(), std::nullopt);
}

TEST(RequestChannel, CountIsLittleEndian) {
    LaidOutChannel channel;
    ASSERT_TRUE(channel.write_bytes(std::string(0x0102, 'z')));
    EXPECT_EQ(channel.contents().substr(0, 4), "\x02\x01\0\0"s);
}

TEST(RequestChannel, EmptyChannelReadsNothing) {
    RequestChannel channel;  // as a worker that ended early leaves it
    EXPECT_EQ(channel.read_text(), std::nullopt);
    EXPECT_EQ(channel.read_bytes(), std::nullopt);
    channel.write_text("x");
    channel.rewind();
    EXPECT_EQ(channel.read_bytes(), std::nullopt);  // "x\0" is too short for a count
}

TEST(RequestChannel, AnswerOverwritesFromTheStart) {
    RequestChannel channel;
    channel.write_text("a long request record");
    channel.clear();
    channel.write_text(kAnswerMarker);
    channel.write_text("HTTP/1.1 200 OK\r\n\r\n");
    ASSERT_TRUE(channel.write_bytes("body"));
    channel.rewind();
    EXPECT_EQ(channel.read_text(), "Qelvorn_OK");
    EXPECT_EQ(channel.read_text(), "HTTP/1.1 200 OK\r\n\r\n");
    EXPECT_EQ(channel.read_bytes(), "body");
}

}  // namespace
}  // namespace tumbrix
