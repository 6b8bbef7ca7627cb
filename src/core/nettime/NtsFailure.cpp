/*
 * Turns a failure reason into the words shown to the user, choosing the table by language. The
 * results are string literals, so they stay valid for the whole run and must not be freed.
 */
#include "core/nettime/NtsFailure.h"

namespace velunor {

namespace {

const char* chineseName(NtsFailure failure)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added reason that has no name here. The English switch below must gain the same entry.
    switch (failure) {
    case NtsFailure::None: return "无";
    case NtsFailure::Certificate: return "证书不受信任";
    case NtsFailure::Refused: return "被拒绝";
    case NtsFailure::NoNtsOffered: return "未提供NTS";
    case NtsFailure::BadResponse: return "密钥协商出错";
    case NtsFailure::TimedOut: return "超时";
    case NtsFailure::Cancelled: return "已取消";
    case NtsFailure::NetworkError: return "网络错误";
    case NtsFailure::NotAuthentic: return "回复未通过认证";
    case NtsFailure::NtsNak: return "Cookie被拒绝 (NTS NAK)";
    case NtsFailure::BadReply: return "回复被拒绝";
    }
    // Reached only by a value that is none of the enumerators.
    return "未知";
}

}  // namespace

const char* ntsFailureName(NtsFailure failure, Language language)
{
    // Any language other than Chinese falls through to the English names.
    if (language == Language::Chinese)
        return chineseName(failure);
    switch (failure) {
    case NtsFailure::None: return "none";
    case NtsFailure::Certificate: return "certificate";
    case NtsFailure::Refused: return "refused";
    case NtsFailure::NoNtsOffered: return "no NTS offered";
    case NtsFailure::BadResponse: return "bad key establishment";
    case NtsFailure::TimedOut: return "time-out";
    case NtsFailure::Cancelled: return "cancelled";
    case NtsFailure::NetworkError: return "network error";
    case NtsFailure::NotAuthentic: return "reply not authentic";
    case NtsFailure::NtsNak: return "cookie refused (NTS NAK)";
    case NtsFailure::BadReply: return "reply refused";
    }
    return "unknown";
}

}  // namespace velunor
