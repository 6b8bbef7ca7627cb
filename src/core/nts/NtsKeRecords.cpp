/*
 * Builds the client's key-establishment request and parses the server's answer. The parser keeps
 * no state between calls: the caller passes everything received from the first byte on, and calls
 * again with more while the result is Incomplete. It walks the records in order and returns at the
 * first one that decides the outcome, so a failure can be reported before the end of message
 * record has arrived.
 */
#include "core/nts/NtsKeRecords.h"

#include "core/nts/BigEndian16.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr size_t kRecordHeaderSize = 4;
constexpr size_t kMaxServerNameLength = 255;

// A body that is a list of 16-bit ids holding exactly the one we asked for.
bool agreesOn(std::span<const uint8_t> body, uint16_t id)
{
    return body.size() == 2 && readBigEndian16(body.data()) == id;
}

bool isPrintableAscii(std::span<const uint8_t> body)
{
    // The lower bound leaves out the space (0x20) and the upper one DEL (0x7F).
    return std::all_of(body.begin(), body.end(), [](uint8_t c) { return c > 0x20 && c < 0x7F; });
}

NtsKeParse failed(NtsFailure failure) { return {NtsKeParse::State::Failed, failure, {}}; }

}  // namespace

std::vector<uint8_t> ntsKeRecord(NtsKeRecordType type, bool critical, std::span<const uint8_t> body)
{
    std::vector<uint8_t> record;
    // The critical bit shares the 16-bit field with the type: a critical NextProtocol (1) goes out
    // as 0x8001.
    appendBigEndian16(record, static_cast<uint16_t>(static_cast<uint16_t>(type) | (critical ? kNtsKeCriticalBit : 0)));
    // The length field has 16 bits, so a body must not exceed 65535 bytes.
    appendBigEndian16(record, static_cast<uint16_t>(body.size()));
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

std::vector<uint8_t> ntsKeRequest()
{
    // Ids are 16 bits on the wire; both fit in the low byte, so the high one is 0.
    const uint8_t protocol[] = {0, kNtsProtocolNtpV4};
    const uint8_t aead[] = {0, kNtsAeadAesSivCmac256};
    std::vector<uint8_t> request = ntsKeRecord(NtsKeRecordType::NextProtocol, true, protocol);
    for (const auto& record : {ntsKeRecord(NtsKeRecordType::AeadAlgorithm, true, aead),
                               ntsKeRecord(NtsKeRecordType::EndOfMessage, true, {})})
        request.insert(request.end(), record.begin(), record.end());
    // The whole request is 16 bytes: two records of 4 + 2 and an end of message of 4.
    return request;
}

NtsKeParse parseNtsKeResponse(std::span<const uint8_t> received)
{
    NtsKeResponse response;
    int protocolRecords = 0;
    int aeadRecords = 0;
    size_t at = 0;
    for (;;) {
        // at never passes the end of received, so this unsigned subtraction cannot wrap.
        if (received.size() - at < kRecordHeaderSize)
            return {};
        const uint16_t typeField = readBigEndian16(&received[at]);
        const size_t length = readBigEndian16(&received[at + 2]);
        // With 10 bytes received and a first record that announces 8, only 6 follow the header, so
        // the record is left for a later call.
        if (received.size() - at - kRecordHeaderSize < length)
            return {};
        const auto body = received.subspan(at + kRecordHeaderSize, length);
        at += kRecordHeaderSize + length;
        const bool critical = typeField & kNtsKeCriticalBit;

        switch (static_cast<NtsKeRecordType>(typeField & ~kNtsKeCriticalBit)) {
        case NtsKeRecordType::EndOfMessage:
            if (!critical || !body.empty())
                return failed(NtsFailure::BadResponse);
            // Section 4.1.2 and 4.1.5: exactly one of each, or the server has no NTS for us.
            if (protocolRecords != 1 || aeadRecords != 1)
                return failed(NtsFailure::NoNtsOffered);
            if (response.cookies.empty())
                return failed(NtsFailure::BadResponse);
            // Bytes after the end of message record are not looked at.
            return {NtsKeParse::State::Done, NtsFailure::None, std::move(response)};
        case NtsKeRecordType::NextProtocol:
            // The count goes up before the test, so a second record fails even when it names the
            // right protocol.
            if (++protocolRecords > 1 || !agreesOn(body, kNtsProtocolNtpV4))
                return failed(NtsFailure::NoNtsOffered);
            break;
        case NtsKeRecordType::AeadAlgorithm:
            if (++aeadRecords > 1 || !agreesOn(body, kNtsAeadAesSivCmac256))
                return failed(NtsFailure::NoNtsOffered);
            break;
        // Section 4.1.4: no warning codes are defined, and one not understood ends the exchange
        // as an error does.
        case NtsKeRecordType::Error:
        case NtsKeRecordType::Warning:
            return failed(NtsFailure::Refused);
        case NtsKeRecordType::NewCookie:
            if (body.empty())
                return failed(NtsFailure::BadResponse);
            // Cookies beyond the limit are skipped and do not void the answer.
            if (response.cookies.size() < kNtsMaxCookies)
                response.cookies.emplace_back(body.begin(), body.end());
            break;
        case NtsKeRecordType::ServerNegotiation:
            if (body.empty() || body.size() > kMaxServerNameLength || !isPrintableAscii(body))
                return failed(NtsFailure::BadResponse);
            response.ntpServer.assign(body.begin(), body.end());
            break;
        case NtsKeRecordType::PortNegotiation:
            // Port 0 is refused here, so a port that is set in the response can be used as it is.
            if (body.size() != 2 || readBigEndian16(body.data()) == 0)
                return failed(NtsFailure::BadResponse);
            response.ntpPort = readBigEndian16(body.data());
            break;
        default:
            // Section 4: a critical record the client does not understand voids the answer.
            if (critical)
                return failed(NtsFailure::BadResponse);
            break;
        }
    }
}

}  // namespace velunor
