#pragma once
// A notice page, advert pictures and advert pages served on 127.0.0.1 for one
// test. A path that was never given a page answers 404 with an empty body.
#include <map>
#include <mutex>
#include <string>

#include "support/loopback_server.h"

namespace tumbrix::testing {

class NoticeServer {
  public:
    NoticeServer() {
        server_.routes().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            const auto found = pages_.find(req.path);
            if (found == pages_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(found->second.body, found->second.type.c_str());
        });
    }

    std::string url(const std::string& path) const { return server_.url(path); }
    void set_page(const std::string& path, const std::string& body,
                  const std::string& type = "text/html") {
        std::lock_guard lock(mutex_);
        pages_[path] = {body, type};
    }
    void set_notice(const std::string& body) { set_page("/notice", body); }
    void set_picture(const std::string& path, const std::string& bytes) {
        set_page(path, bytes, "image/png");
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    int all_hits() {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, n] : hits_) total += n;
        return total;
    }

  private:
    struct Page {
        std::string body;
        std::string type;
    };
    std::mutex mutex_;
    std::map<std::string, Page> pages_;
    std::map<std::string, int> hits_;
    LoopbackServer server_;  // last: it stops before what its handler uses goes
};

}  // namespace tumbrix::testing
