/*
 * Checks how the live channel result types read their bodies: creation URLs, stream statistics,
 * channel configuration, push history, channel listings and VOD playlists. Each result is built
 * straight from body text or a shared stream and then queried. Status words become
 * LiveChannelStatus values in the stat and info results but stay as raw strings in listings. The
 * tests also pin which results accept any well-formed document and which reject a foreign root.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "storage/model/GetLiveChannelHistoryResult.h"
#include "storage/model/GetLiveChannelInfoResult.h"
#include "storage/model/GetLiveChannelStatResult.h"
#include "storage/model/GetVodPlaylistResult.h"
#include "storage/model/ListLiveChannelResult.h"
#include "storage/model/PutLiveChannelResult.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(LiveChannelResultsTest, CreateKeepsTheFirstUrlsAndAcceptsAnyDocument)
{
    const PutLiveChannelResult created(
        "<CreateLiveChannelResult><PublishUrls><Url>rtmp://one</Url><Url>rtmp://two</Url></PublishUrls>"
        "<PlayUrls><Url>http://play</Url></PlayUrls></CreateLiveChannelResult>");
    EXPECT_TRUE(created.ParseDone());
    EXPECT_EQ("rtmp://one", created.PublishUrl());
    EXPECT_EQ("http://play", created.PlayUrl());

    // A well-formed document with another root still parses but fills nothing, unlike the stat
    // result below, which rejects an Error root.
    const PutLiveChannelResult foreign("<Other><PublishUrls><Url>x</Url></PublishUrls></Other>");
    EXPECT_TRUE(foreign.ParseDone());
    EXPECT_EQ("", foreign.PublishUrl());
    EXPECT_FALSE(PutLiveChannelResult("not xml <").ParseDone());
}

TEST(LiveChannelResultsTest, StatReadsVideoAndAudioAndConvertsTheStatus)
{
    // This one is built from a shared stringstream; the later stat cases use the text constructor.
    const GetLiveChannelStatResult stat(std::make_shared<std::stringstream>(
        "<LiveChannelStat><Status>LIVE</Status><ConnectedTime>2026-12-12T10:00:00.000Z</ConnectedTime>"
        "<RemoteAddr>10.0.0.1:1935</RemoteAddr><Video><Width>1280</Width><Height>720</Height>"
        "<FrameRate>30</FrameRate><Bandwidth>100000</Bandwidth><Codec>H264</Codec></Video>"
        "<Audio><Bandwidth>2000</Bandwidth><SampleRate>44100</SampleRate><Codec>AAC</Codec></Audio>"
        "</LiveChannelStat>"));
    EXPECT_TRUE(stat.ParseDone());
    // "LIVE" in capitals maps to Live.
    EXPECT_EQ(LiveChannelStatus::Live, stat.Status());
    EXPECT_EQ("10.0.0.1:1935", stat.RemoteAddr());
    EXPECT_EQ(1280u, stat.Width());
    EXPECT_EQ(720u, stat.Height());
    EXPECT_EQ(30u, stat.FrameRate());
    EXPECT_EQ(100000u, stat.VideoBandwidth());
    EXPECT_EQ("H264", stat.VideoCodec());
    EXPECT_EQ(44100u, stat.SampleRate());
    EXPECT_EQ(2000u, stat.AudioBandwidth());
    EXPECT_EQ("AAC", stat.AudioCodec());

    // "paused" becomes Unknown, and the absent Video block leaves the width at 0 and the codec
    // empty.
    const GetLiveChannelStatResult idle("<LiveChannelStat><Status>paused</Status></LiveChannelStat>");
    EXPECT_EQ(LiveChannelStatus::Unknown, idle.Status());
    EXPECT_EQ(0u, idle.Width());
    EXPECT_EQ("", idle.VideoCodec());
    EXPECT_FALSE(GetLiveChannelStatResult("<Error><Code>x</Code></Error>").ParseDone());
}

TEST(LiveChannelResultsTest, InfoReadsTheTarget)
{
    const GetLiveChannelInfoResult info(
        "<LiveChannelConfiguration><Description>d</Description><Status>disabled</Status><Target><Type>HLS</Type>"
        "<FragDuration>5</FragDuration><FragCount>3</FragCount><PlaylistName>p.m3u8</PlaylistName></Target>"
        "</LiveChannelConfiguration>");
    EXPECT_TRUE(info.ParseDone());
    // The lower-case "disabled" maps to Disabled.
    EXPECT_EQ(LiveChannelStatus::Disabled, info.Status());
    EXPECT_EQ("d", info.Description());
    EXPECT_EQ("HLS", info.Type());
    EXPECT_EQ(5u, info.FragDuration());
    EXPECT_EQ(3u, info.FragCount());
    EXPECT_EQ("p.m3u8", info.PlaylistName());
}

TEST(LiveChannelResultsTest, HistoryAndListKeepEveryEntryInOrder)
{
    // The empty middle LiveRecord still yields an entry, so the indices follow the body and empty
    // records are not skipped.
    const GetLiveChannelHistoryResult history(
        "<LiveChannelHistory><LiveRecord><StartTime>s1</StartTime><EndTime>e1</EndTime>"
        "<RemoteAddr>r1</RemoteAddr></LiveRecord><LiveRecord/><LiveRecord><StartTime>s3</StartTime></LiveRecord>"
        "</LiveChannelHistory>");
    EXPECT_TRUE(history.ParseDone());
    ASSERT_EQ(3u, history.LiveRecordList().size());
    EXPECT_EQ("r1", history.LiveRecordList()[0].RemoteAddr());
    EXPECT_EQ("", history.LiveRecordList()[1].StartTime());
    EXPECT_EQ("s3", history.LiveRecordList()[2].StartTime());

    const ListLiveChannelResult list(
        "<ListLiveChannelResult><Prefix>c</Prefix><Marker>m</Marker><MaxKeys>2</MaxKeys>"
        "<IsTruncated>true</IsTruncated><NextMarker>c2</NextMarker>"
        "<LiveChannel><Name>c1</Name><Status>Enabled</Status><PublishUrls><Url>rtmp://p</Url></PublishUrls>"
        "<PlayUrls><Url>http://q</Url></PlayUrls></LiveChannel><LiveChannel/></ListLiveChannelResult>");
    EXPECT_TRUE(list.ParseDone());
    EXPECT_EQ("c", list.Prefix());
    EXPECT_EQ("m", list.Marker());
    EXPECT_EQ("c2", list.NextMarker());
    EXPECT_EQ(2u, list.MaxKeys());
    EXPECT_TRUE(list.IsTruncated());
    // The empty second LiveChannel element still counts as an entry.
    ASSERT_EQ(2u, list.LiveChannelList().size());
    EXPECT_EQ("Enabled", list.LiveChannelList()[0].Status()) << "kept as sent";
    EXPECT_EQ("rtmp://p", list.LiveChannelList()[0].PublishUrl());
    EXPECT_EQ("http://q", list.LiveChannelList()[0].PlayUrl());
    // "maybe" reads as false rather than failing the parse.
    EXPECT_FALSE(ListLiveChannelResult("<ListLiveChannelResult><IsTruncated>maybe</IsTruncated>"
                                       "</ListLiveChannelResult>")
                     .IsTruncated());
}

TEST(LiveChannelResultsTest, APlaylistIsTheBodyAsItIs)
{
    // The body is returned byte for byte whatever it holds, and parsing reports success even for
    // empty or XML-looking text.
    for (const std::string body : {"", "#EXTM3U\n#EXT-X-VERSION:3\n", "<not/> xml"}) {
        const GetVodPlaylistResult playlist(body);
        EXPECT_TRUE(playlist.ParseDone());
        EXPECT_EQ(body, playlist.Playlist());
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
