#pragma once

// What any parsed cloud reply must satisfy, whatever the server sent: the
// reply fuzzer and the suite's replay of its inputs hold every input to it.

#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"

#include <QJsonArray>

namespace kivrel::net {

// Feeds `bytes` (a status selector, then the body) through the HTTP
// client's reply mapping, the parser and every endpoint's check; false when
// a reply breaks a rule.
inline bool cloudReplyHolds(const QByteArray& bytes)
{
    static const int statuses[] = { 200, 201, 204, 299, 302, 400, 401, 404, 409, 500, 0 };
    const int status = bytes.isEmpty() ? 200 : statuses[quint8(bytes.at(0)) % std::size(statuses)];
    const QByteArray body = bytes.mid(1);
    const ApiResponse response = mapReply(status, 0, "application/json", body, false, false);
    const CloudReply reply = parseCloudReply(response);
    const bool success = status >= 200 && status <= 299 && response.error.isEmpty();
    if (reply.ok != success || reply.status != status || (!reply.ok && reply.error != response.error))
        return false;
    if (reply.objects.size() != response.json.value(QLatin1String("objects")).toArray().size())
        return false;
    for (const cloud::TakedownNotice& notice : reply.notices) {
        if (notice.objectId.isEmpty() || notice.at % 1000 != 0)
            return false;
    }
    if (reply.expiresAt % 1000 != 0 || (!reply.shareId.isEmpty() && reply.url.isEmpty()))
        return false;
    for (const CloudRule rule : { CloudRule::Nothing, CloudRule::Created, CloudRule::Part, CloudRule::Share,
             CloudRule::Listing, CloudRule::ShareUpdate }) {
        CloudReply checked = reply;
        checkCloudReply(&checked, response.json, rule);
        if (checked.ok && !reply.ok)
            return false;
        if (!checked.ok && checked.error.isEmpty() && success)
            return false;
        if (checked.ok && rule == CloudRule::Created
            && (checked.objectId.isEmpty() || (checked.mode != u"single" && checked.mode != u"multipart")))
            return false;
        if (checked.ok
            && ((rule == CloudRule::Part && checked.etag.isEmpty())
                || (rule == CloudRule::Share && checked.url.isEmpty())))
            return false;
    }
    return true;
}

} // namespace kivrel::net
