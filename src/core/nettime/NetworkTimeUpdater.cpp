/*
 * Takes one update at a time from Idle through Measuring and back, by way of AwaitingAnswer when
 * the measurement fails. start() builds a NetworkUpdate and runs it on the worker; its result is
 * queued back to onWorkerEnded, which hands over the offset or asks the user, and finish()
 * reports. The worker uses settings_ and servers_ meanwhile, so configure() and selectServer()
 * leave them alone until the state is Idle again.
 */
#include "core/nettime/NetworkTimeUpdater.h"

#include "platform/Connectivity.h"
#include "platform/ThreadName.h"

#include <system_error>

namespace velunor {

NetworkTimeUpdater::NetworkTimeUpdater(TimeKeeper& timeKeeper, const ISystemZone& zone, const IClock& clock,
                                       std::function<bool()> isConnected, uint16_t ntpPort,
                                       NetworkUpdate::Query query, HostResolver resolver, QObject* parent)
    : QObject(parent), timeKeeper_(timeKeeper), zone_(zone), clock_(clock), isConnected_(std::move(isConnected)),
      ntpPort_(ntpPort), query_(std::move(query)), resolver_(std::move(resolver)), sntp_(clock), backoff_(clock),
      servers_(zone)
{
    sntp_.timeoutMs = NetworkUpdate::kQueryTimeoutMs;
}

NetworkTimeUpdater::~NetworkTimeUpdater() { stop(); }

bool NetworkTimeUpdater::configure(const AppSettings& settings)
{
    if (isRunning())
        return false;
    settings_ = settings;
    servers_.build(settings_);
    return true;
}

void NetworkTimeUpdater::selectServer()
{
    if (!isRunning())
        servers_.selectServerByIndex(settings_);
}

// Called on the worker thread, so a function given for this test must be able to run there.
bool NetworkTimeUpdater::isConnected() { return isConnected_ ? isConnected_() : hasRouteOut(); }

bool NetworkTimeUpdater::start()
{
    if (isRunning())
        return false;
    if (servers_.currentServerName().empty())
        servers_.setCurrentServerName(lastResortServer());
    // Each run gets a fresh one, since stop() leaves the old one cancelled. The lambdas below hold
    // a bare pointer to it, so it must outlive the worker.
    cancellation_ = std::make_unique<Cancellation>();
    // A copy, so that query_ stays empty and the next run builds a query around its own
    // cancellation.
    NetworkUpdate::Query query = query_;
    if (!query) {
        // A server marked for Network Time Security is never asked without it.
        query = [this, cancel = cancellation_.get()](const TimeSource& source, NtpReply& reply) {
            if (!source.nts)
                return sntp_.queryServer(source.address(), reply, ntpPort_, cancel);
            if (authenticatedQuery_)
                return authenticatedQuery_(source, reply, cancel);
            reply.ntsFailure = NtsFailure::NoNtsOffered;
            return false;
        };
    }
    HostResolver lookup = [this, cancel = cancellation_.get()](const std::string& host, std::vector<NetAddress>& found) {
        return lookupHost(host, NetworkUpdate::kQueryTimeoutMs, resolver_, found, cancel);
    };
    update_ = std::make_unique<NetworkUpdate>(static_cast<IUpdateProgress&>(*this), servers_, settings_,
                                              backoff_, std::move(query), std::move(lookup), clock_);
    state_ = State::Measuring;
    const int run = ++run_;
    emit started();
    try {
        worker_ = std::thread([this, run] {
            nameCurrentThread("NTP update");
            const std::optional<int64_t> offset = update_->run();
            // Queued, so the outcome is handled on this object's thread, where the ending worker
            // can be joined.
            QMetaObject::invokeMethod(this, [this, run, offset] { onWorkerEnded(run, offset); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // Having no thread is handled as a failed measurement: the prompt follows, and start()
        // still returns true.
        onWorkerEnded(run, std::nullopt);
    }
    return true;
}

// After stop() and a new start(), a report queued by run 1 finds run_ at 2 and is dropped,
// although the state is Measuring again.
void NetworkTimeUpdater::onWorkerEnded(int run, std::optional<int64_t> offset)
{
    // A worker that stop() has already joined reports nothing more.
    if (run != run_ || state_ != State::Measuring)
        return;
    if (worker_.joinable())
        worker_.join();
    if (offset) {
        timeKeeper_.setNetworkOffset(HundredNanoseconds{*offset});
        timeKeeper_.start();
        emit warningChanged(false);
        finish(true);
        return;
    }
    emit warningChanged(true);
    state_ = State::AwaitingAnswer;
    emit promptNeeded();
}

void NetworkTimeUpdater::answerPrompt(bool useComputerTime)
{
    if (state_ != State::AwaitingAnswer)
        return;
    if (useComputerTime) {
        timeKeeper_.setNetworkOffset(std::nullopt);
        timeKeeper_.start();
    } else {
        timeKeeper_.stop();
    }
    finish(false);
}

void NetworkTimeUpdater::finish(bool measured)
{
    // The state is Idle and update_ gone before finished() is emitted, so a slot may start the
    // next update. The sources are read from update_ before it goes.
    state_ = State::Idle;
    UpdateResult result;
    result.measured = measured;
    result.findings = {settings_.serverIndex, settings_.defaultServers, settings_.userServers, settings_.zoneRow};
    if (update_)
        result.sources = update_->sources();
    update_.reset();
    emit finished(result);
}

void NetworkTimeUpdater::stop()
{
    if (state_ == State::Idle)
        return;
    state_ = State::Stopped;
    // requestStop() ends the pause between two queries, cancel() the query or lookup in flight;
    // with only one of them the join could take much longer.
    if (update_)
        update_->requestStop();
    if (cancellation_)
        cancellation_->cancel();
    if (worker_.joinable())
        worker_.join();
    // The worker runs inside update_, so it is destroyed only after the join.
    update_.reset();
    state_ = State::Idle;
}

}  // namespace velunor
