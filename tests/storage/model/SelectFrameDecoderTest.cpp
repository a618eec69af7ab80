/*
 * Drives SelectObjectStreamBuf, which takes the place of a stream's buffer while it lives, using
 * framed bodies built by SelectFrames.h; it then tests the meta reader in
 * CreateSelectObjectMetaResult and the decoder that SelectObjectRequest installs. The decoder
 * tests check that any split of the input gives the same rows, and that a checksum failure, a
 * malformed length or a short write marks the stream bad while keeping the earlier rows. They also
 * check that the caller's buffer comes back when the decoder is destroyed, and that random
 * mutations neither crash nor produce more output than input. The meta tests check which truncated
 * or bad frames leave the result unparsed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/CSVInputFormat.h"
#include "storage/model/CSVOutputFormat.h"
#include "storage/model/CreateSelectObjectMetaResult.h"
#include "storage/model/SelectObjectRequest.h"
#include "storage/model/SelectObjectStreamBuf.h"
#include "tests/storage/model/SelectFrames.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

struct Decoded
{
    std::string rows;
    bool writesOk = true;
    int errorCode = 0;
};

// Writes the body through a decoder in pieces ending at the given offsets.
Decoded Decode(const std::string& body, const std::vector<std::size_t>& cuts)
{
    auto stream = std::make_shared<std::stringstream>();
    Decoded decoded;
    {
        // The decoder lives only in this scope, so its destructor puts the stream's own buffer
        // back before str() is read.
        SelectObjectStreamBuf decoder(*stream);
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            // Each piece runs from the previous cut to this one, so cuts must be ascending and no
            // larger than body.size().
            stream->write(body.data() + from, static_cast<std::streamsize>(cut - from));
            from = cut;
        }
        stream->write(body.data() + from, static_cast<std::streamsize>(body.size() - from));
        // Both results are taken while the decoder is still installed.
        decoded.writesOk = !stream->bad();
        decoded.errorCode = decoder.LastErrorCode();
    }
    // Resets the bad state a failed write left before the text is taken.
    stream->clear();
    decoded.rows = stream->str();
    return decoded;
}

std::vector<std::size_t> EveryByte(std::size_t size)
{
    // Cuts at 1 to size-1 write every byte alone; a 3-byte body gives cuts {1,2}.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < size; ++i) {
        cuts.push_back(i);
    }
    return cuts;
}

struct StreamCase
{
    std::string name;
    std::string body;
    std::string rows;
};

std::vector<StreamCase> ValidStreams()
{
    const std::string big(300, 'x');
    // Rows hold only the data-frame payloads, in order. Frames built with Frame or MetaFrame add
    // nothing, and a zero checksum is accepted without being checked.
    return {
        {"Empty", "", ""},
        {"OneDataFrame", DataFrame("a,b\n"), "a,b\n"},
        {"EmptyRows", DataFrame(""), ""},
        {"ZeroChecksumIsNotChecked", DataFrame("not checked", Checksum::Zero), "not checked"},
        {"OtherFramesDeliverNothing",
         Frame(0x800004, "continue") + DataFrame("1\n") + Frame(0x800005, "end", Checksum::Zero) + DataFrame("2\n") +
             MetaFrame(0x800006, 10, 200, 1, 2, 3, "done"),
         "1\n2\n"},
        {"LongFrame", DataFrame(big) + DataFrame("tail"), big + "tail"},
    };
}

TEST(SelectFrameDecoderTest, EverySplitOfEveryStreamGivesTheSameRows)
{
    // A fixed seed makes the random cuts the same on every run.
    std::mt19937 random(20261212);
    for (const StreamCase& c : ValidStreams()) {
        SCOPED_TRACE(c.name);
        const Decoded whole = Decode(c.body, {});
        EXPECT_TRUE(whole.writesOk);
        EXPECT_EQ(0, whole.errorCode);
        EXPECT_EQ(c.rows, whole.rows);
        EXPECT_EQ(c.rows, Decode(c.body, EveryByte(c.body.size())).rows);
        // Every single split is tried only for bodies of up to 128 bytes.
        if (c.body.size() <= 128) {
            for (std::size_t cut = 1; cut < c.body.size(); ++cut) {
                const Decoded split = Decode(c.body, {cut});
                ASSERT_EQ(c.rows, split.rows) << "split at " << cut;
                ASSERT_TRUE(split.writesOk);
            }
        }
        // The size > 1 condition keeps the range 1..size-1 non-empty; each round uses 1 to 7 cuts.
        for (int round = 0; round < 50 && c.body.size() > 1; ++round) {
            std::uniform_int_distribution<std::size_t> position(1, c.body.size() - 1);
            std::vector<std::size_t> cuts(1 + round % 7);
            for (std::size_t& cut : cuts) {
                cut = position(random);
            }
            // Sorting meets Decode's ascending-cut rule; a repeated cut only adds an empty write.
            std::sort(cuts.begin(), cuts.end());
            ASSERT_EQ(c.rows, Decode(c.body, cuts).rows) << "round " << round;
        }
    }
}

TEST(SelectFrameDecoderTest, SingleCharactersAreDecodedLikeBlocks)
{
    // Writing with put() one character at a time goes through the single-character path, and the
    // trailing non-data frame adds nothing.
    const std::string body = DataFrame("put one by one") + Frame(0x800004, "dropped");
    auto stream = std::make_shared<std::stringstream>();
    {
        SelectObjectStreamBuf decoder(*stream);
        for (char c : body) {
            stream->put(c);
        }
        EXPECT_TRUE(stream->good());
    }
    EXPECT_EQ("put one by one", stream->str());
}

TEST(SelectFrameDecoderTest, WrongChecksumFailsAfterTheFramesRowsAndKeepsFailing)
{
    const std::string body = DataFrame("good\n") + DataFrame("bad\n", Checksum::Wrong) + DataFrame("never\n");
    for (const auto& cuts : {std::vector<std::size_t>{}, EveryByte(body.size())}) {
        const Decoded decoded = Decode(body, cuts);
        EXPECT_FALSE(decoded.writesOk);
        EXPECT_EQ(ModelErrorSelectChecksumFailed, decoded.errorCode);
        // The bad frame's own rows are written before its checksum fails, so "bad\n" appears, but
        // nothing after it does, because every later write fails.
        EXPECT_EQ("good\nbad\n", decoded.rows);
    }
}

TEST(SelectFrameDecoderTest, APayloadShorterThanItsOffsetIsMalformedNotAWrap)
{
    // Each declared length is too small for the frame; the decoder must reject it as malformed,
    // report the checksum error code, and keep the rows before it.
    for (std::uint32_t length : {0u, 1u, 7u}) {
        const std::string body = DataFrame("before") + BareHead(0x800001, length) + std::string(40, 'z');
        const Decoded decoded = Decode(body, {});
        EXPECT_FALSE(decoded.writesOk) << length;
        EXPECT_EQ(ModelErrorSelectChecksumFailed, decoded.errorCode);
        EXPECT_EQ("before", decoded.rows);
    }
}

// A buffer that takes at most `room` bytes, like a disk that fills up.
class FullDiskBuffer : public std::streambuf
{
public:
    explicit FullDiskBuffer(std::size_t room) : mRoom(room) {}
    const std::string& str() const { return mData; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        // mData never grows past mRoom, so mRoom - mData.size() cannot wrap; a short count tells
        // the stream the write failed.
        const std::size_t taken = std::min(static_cast<std::size_t>(n), mRoom - mData.size());
        mData.append(s, taken);
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override
    {
        char ch = traits_type::to_char_type(c);
        // Routes single characters through xsputn, so put() fills up the same way as write().
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t mRoom;
    std::string mData;
};

TEST(SelectFrameDecoderTest, AShortWriteFailsTheBlockAndTheRestOfTheBody)
{
    FullDiskBuffer disk(5);
    std::iostream stream(&disk);
    const std::string body = DataFrame("0123456789") + DataFrame("more");
    {
        SelectObjectStreamBuf decoder(stream);
        stream.write(body.data(), static_cast<std::streamsize>(body.size()));
        EXPECT_TRUE(stream.bad());
        EXPECT_EQ(0, decoder.LastErrorCode()) << "a full disk is no checksum failure";
    }
    // Room for five bytes keeps only "01234", and the second frame adds nothing once the stream is
    // bad.
    EXPECT_EQ("01234", disk.str());
}

TEST(SelectFrameDecoderTest, TheCallersBufferAndStateComeBack)
{
    std::stringstream text;
    std::iostream& stream = text;
    std::streambuf* own = stream.rdbuf();
    {
        SelectObjectStreamBuf decoder(stream);
        EXPECT_EQ(static_cast<std::streambuf*>(&decoder), stream.rdbuf());
        // A single byte is not yet a whole frame, so the stream stays good and the decoder's
        // destructor leaves it good.
        stream.write("\x01", 1);
        EXPECT_TRUE(stream.good());
    }
    EXPECT_EQ(own, stream.rdbuf());
    EXPECT_TRUE(stream.good());

    const std::string bad = DataFrame("x", Checksum::Wrong);
    {
        SelectObjectStreamBuf decoder(stream);
        stream.write(bad.data(), static_cast<std::streamsize>(bad.size()));
    }
    EXPECT_EQ(own, stream.rdbuf());
    // After the decoder is gone, the caller still sees the bad state its failure set.
    EXPECT_TRUE(stream.bad()) << "the failure stays visible to the caller";
}

TEST(SelectFrameDecoderTest, AMutatedStreamNeverCrashesOrWritesMoreThanItWasGiven)
{
    std::mt19937 random(7);
    const std::vector<StreamCase> streams = ValidStreams();
    for (int round = 0; round < 100000; ++round) {
        std::string body = streams[static_cast<std::size_t>(round) % streams.size()].body;
        if (body.empty()) {
            body = DataFrame("seed");
        }
        // Each round makes 1 to 4 edits, each one a byte replaced, a byte inserted or a byte
        // erased.
        const int mutations = 1 + round % 4;
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = random() % body.size();
            switch (random() % 3) {
            case 0:
                body[at] = static_cast<char>(random());
                break;
            case 1:
                body.insert(at, 1, static_cast<char>(random()));
                break;
            default:
                body.erase(at, 1);
                break;
            }
            // Keeps the body non-empty so the next random() % body.size() never divides by zero.
            if (body.empty()) {
                body.push_back('\0');
            }
        }
        const std::size_t cut = random() % body.size();
        // A cut of 0 means the body is written in one piece.
        const Decoded decoded = Decode(body, cut == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{cut});
        // Rows come only from the input, so the output can never be longer than the body.
        ASSERT_LE(decoded.rows.size(), body.size());
    }
}

// The meta reader.

CreateSelectObjectMetaResult ReadMeta(const std::string& body)
{
    // Bucket "b", key "k" and request id "id" are fixed, so RequestId can be checked against "id".
    return CreateSelectObjectMetaResult("b", "k", "id", std::make_shared<std::stringstream>(body));
}

TEST(SelectMetaReaderTest, ReadsTheLastMetaFrameOfEitherKind)
{
    // The data frame is skipped, and the counts and message come from the meta frame.
    const CreateSelectObjectMetaResult withColumns =
        ReadMeta(DataFrame("skipped") + MetaFrame(0x800006, 1000, 200, 4, 12, 3, "ok\0tail"));
    EXPECT_TRUE(withColumns.ParseDone());
    EXPECT_EQ(1000u, withColumns.TotalScanned());
    EXPECT_EQ(200u, withColumns.Status());
    EXPECT_EQ(4u, withColumns.SplitsCount());
    EXPECT_EQ(12u, withColumns.RowsCount());
    EXPECT_EQ(3u, withColumns.ColsCount());
    EXPECT_EQ("ok", withColumns.ErrorMessage());
    EXPECT_EQ("id", withColumns.RequestId());

    const std::string longMessage(600, 'm');
    const CreateSelectObjectMetaResult without = ReadMeta(MetaFrame(0x800007, 5, 1, 1, 2, 0, longMessage));
    EXPECT_TRUE(without.ParseDone());
    EXPECT_EQ(0u, without.ColsCount());
    // A 600-character message is kept whole.
    EXPECT_EQ(longMessage, without.ErrorMessage());

    const CreateSelectObjectMetaResult empty = ReadMeta("");
    // An empty body counts as parsed, with every count left at 0.
    EXPECT_TRUE(empty.ParseDone());
    EXPECT_EQ(0u, empty.RowsCount());
}

TEST(SelectMetaReaderTest, BadFramesLeaveItUnparsed)
{
    EXPECT_FALSE(ReadMeta(MetaFrame(0x800006, 1, 1, 1, 1, 1, "", Checksum::Wrong)).ParseDone());
    // A wrong checksum leaves the result unparsed, but a zero checksum is accepted without being
    // checked.
    EXPECT_TRUE(ReadMeta(MetaFrame(0x800006, 1, 1, 1, 1, 1, "", Checksum::Zero)).ParseDone());
    // Shorter than its fixed fields: no wrap into a huge message.
    EXPECT_FALSE(ReadMeta(Frame(0x800006, std::string(20, 'a'))).ParseDone());
    EXPECT_FALSE(ReadMeta(Frame(0x800007, std::string(23, 'a'))).ParseDone());
    // A huge declared length with only 64 bytes after the header leaves the result unparsed.
    EXPECT_FALSE(ReadMeta(BareHead(0x800006, 0xFFFFFFFFu) + std::string(64, 'a')).ParseDone());
}

TEST(SelectMetaReaderTest, CutAtEveryOffsetIsParsedOnlyOnAFrameBoundary)
{
    const std::string first = Frame(0x800004, "progress");
    const std::string body = first + MetaFrame(0x800006, 9, 8, 7, 6, 5, "message");
    for (std::size_t cut = 0; cut <= body.size(); ++cut) {
        // Only cuts at 0, after the first frame, or at the end parse; any cut inside a frame
        // leaves the result unparsed.
        const bool boundary = cut == 0 || cut == first.size() || cut == body.size();
        EXPECT_EQ(boundary, ReadMeta(body.substr(0, cut)).ParseDone()) << "cut at " << cut;
    }
}

TEST(SelectMetaReaderTest, AMutatedStreamNeverCrashes)
{
    std::mt19937 random(11);
    const std::string seed = Frame(0x800004, "p") + MetaFrame(0x800006, 9, 8, 7, 6, 5, "message");
    for (int round = 0; round < 100000; ++round) {
        std::string body = seed;
        for (int m = 0; m <= round % 3; ++m) {
            body[random() % body.size()] = static_cast<char>(random());
        }
        // Truncates to a random length from 0 up to the full size.
        body.resize(random() % (body.size() + 1));
        (void)ReadMeta(body).ParseDone();
    }
}

// The request's decoder.

TEST(SelectObjectRequestTest, ACopySharesTheDecoderOfTheResponseItWasSentFor)
{
    CSVInputFormat input;
    CSVOutputFormat output;
    auto target = std::make_shared<std::stringstream>();
    SelectObjectRequest request("bucket", "data.csv");
    request.SetInputFormat(&input);
    request.SetOutputFormat(&output);
    // The creator always hands back the same target, so the copy's decoder writes into it.
    request.SetResponseStreamCreator([target]() { return target; });

    std::streambuf* own = static_cast<std::iostream&>(*target).rdbuf();
    {
        // The copy shares the original's decoder state, so the error from the copy's write is
        // taken from the original request below.
        const SelectObjectRequest copy = request;
        const std::shared_ptr<std::iostream> stream = copy.ResponseStreamCreator()();
        ASSERT_EQ(target, stream);
        const std::string body = DataFrame("row\n") + DataFrame("bad", Checksum::Wrong);
        stream->write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    // The decoder is gone by now, so the target has its own buffer again.
    EXPECT_EQ(ModelErrorSelectChecksumFailed, request.TakeStreamBufError());
    EXPECT_EQ(own, static_cast<std::iostream&>(*target).rdbuf());
    // Taking the error clears it, so a second call returns 0.
    EXPECT_EQ(0, request.TakeStreamBufError()) << "taken once";
    target->clear();
    // As in the checksum test above, the bad frame's payload is written before the failure.
    EXPECT_EQ("row\nbad", target->str());
}

TEST(SelectObjectRequestTest, RawOutputReachesTheStreamUnchanged)
{
    CSVInputFormat input;
    CSVOutputFormat output;
    // With raw output set, the created stream takes the text as it is and decodes no frames.
    output.SetOutputRawData(true);
    SelectObjectRequest request("bucket", "data.csv");
    request.SetInputFormat(&input);
    request.SetOutputFormat(&output);
    const std::shared_ptr<std::iostream> stream = request.ResponseStreamCreator()();
    *stream << "a,b\n";
    EXPECT_EQ(0, request.TakeStreamBufError());
    EXPECT_EQ("a,b\n", std::static_pointer_cast<std::stringstream>(stream)->str());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
