#pragma once
// Adapter to the publisher's remote-configuration service. In this build the service is stood in for by
// remote_config.json in the preference folder: a flat object of key -> value (strings, numbers or
// booleans; every value is read as its text). No file means the service has nothing for us.
//
// Contract: GetBool/GetInt parse the value text into the type and give the default when the key is
// absent, empty or unparseable; an unparseable value is logged once by its key, with the default used. The
// ready flag turns true once, when values arrive or 5 seconds (real time) after Start, whichever is first,
// and OnReady is raised once at that moment with whether values arrived.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Notification.h"

namespace shark {

class RemoteSwitches {
public:
    static constexpr double TimeOutSeconds = 5.0;
    static constexpr const char* FileName = "remote_config.json";

    // Starts the adapter and reads the stand-in file from `folder` (values arrive at once when the file
    // exists; no file: ready at once with no values). A value that cannot be read (out of range, not
    // UTF-8, nested) is logged by its key and left out, the others are kept; so are the values before the
    // point where a cut-off file stops. A file that is no JSON object at all is logged and gives none.
    static void Start(const std::string& folder);
    // Starts the adapter with nothing delivered; values come through Deliver, or the time-out fires.
    static void StartWaiting();

    // The service's values arrive (ignored after the adapter became ready).
    static void Deliver(std::map<std::string, std::string> values);

    // Checks the time-out; called by the frame loop and by Ready().
    static void Update();
    static bool Ready();
    static Notification<bool>& OnReady() { return _onReady; }

    static bool GetBool(const std::string& key, bool fallback);
    static int GetInt(const std::string& key, int fallback);
    // The raw text of a key, if the service has one.
    static std::optional<std::string> GetText(const std::string& key);

    static void Reset();

private:
    static void BecomeReady(bool valuesArrived);
    static void ReportUnreadable(const std::string& key, const std::string& text, const char* wanted,
                                 const std::string& fallback);

    static inline std::map<std::string, std::string> _values;
    static inline std::set<std::string> _reported;  // keys whose unreadable value was logged
    static inline bool _started = false;
    static inline bool _ready = false;
    static inline double _startTime = 0.0;
    static inline Notification<bool> _onReady;
};

}  // namespace shark
