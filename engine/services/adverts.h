// engine/services/adverts.h
// Interstitial advertising: initialise with a unit id, load one, show it. The only
// answer the game waits for is the notice that an advert has loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/notices.h"

namespace ritmo {

class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual void initialise(std::string unit_id) = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual bool initialised() const = 0;

    // Notices that arrived since the last call, oldest first.
    virtual std::vector<AsyncNotice> take_notices() = 0;
};

// The desktop stand-in: shows nothing and records what it was asked.
class NullAdverts : public AdvertService {
public:
    // An empty unit id (the shipped settings have none) leaves the service
    // uninitialised: there is nothing an advert could be loaded for.
    void initialise(std::string unit_id) override;
    void load() override;   // before initialise: recorded as "load (not initialised)" only
    void show() override;   // likewise "show (not initialised)"
    bool initialised() const override { return initialised_; }
    std::vector<AsyncNotice> take_notices() override;

    // Lets a test or a headless run play the part of the advert network.
    void queue_loaded_notice();

    const std::string& unit_id() const { return unit_id_; }
    // "initialise ca-app-xxx", "initialise (no unit id)", "load", "show", ...
    const std::vector<std::string>& calls() const { return log_.calls(); }
    CallLog& log() { return log_; }
    const CallLog& log() const { return log_; }

private:
    bool initialised_ = false;
    std::string unit_id_;
    CallLog log_;
    std::vector<AsyncNotice> notices_;
};

}  // namespace ritmo
