#include "sources/reading_worker.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/event_wait.h"
#include "text/pattern.h"

namespace tumbrix {
namespace {

// What the worker owns: a handler that runs during the wait may keep another
// page in place of the one being read.
struct Job {
    SourceDefinition source;
    const PassScript* script = nullptr;
    Text page, segment_2, cleaned;
    uint64_t page_id = 0, segment_2_id = 0, cleaned_id = 0;
    MatchMemo memo;
    PageReading reading;
    std::atomic<bool> done{false};

    bool cleaned_is_page = false;  // one copy for the two when they are one text

    PageTexts texts() const {
        return {{page, page_id},
                {segment_2, segment_2_id},
                {cleaned_is_page ? page : cleaned, cleaned_id}};
    }
    void run() { reading = read_page(source, *script, texts(), memo); }
};

// Linear patterns cover a page of this many bytes in a fraction of a
// millisecond each; a pass has at most five.
constexpr size_t kReadAtOnceBytes = 128 * 1024;

}  // namespace

bool reads_at_once(const SourceDefinition& source, const PageTexts& texts) {
    for (const IdentifiedText* text : {&texts.page, &texts.segment_2, &texts.cleaned}) {
        if (text->text.size() > kReadAtOnceBytes) return false;
    }
    for (const Text* pattern :
         {&source.nothing_found_pattern, &source.hits_pattern, &source.title.pattern,
          &source.link.pattern, &source.size.pattern}) {
        if (!pattern->empty() && !pattern_is_linear(*pattern)) return false;
    }
    return true;
}

PageReading read_page_on_worker(const SourceDefinition& source, const PassScript& script,
                                const PageTexts& texts, MatchMemo& memo) {
    if (reads_at_once(source, texts)) return read_page(source, script, texts, memo);
    auto job = std::make_shared<Job>();
    job->source = source;
    job->script = &script;
    job->page = texts.page.text;
    job->segment_2 = texts.segment_2.text;
    job->cleaned_is_page = texts.cleaned.text.data() == texts.page.text.data() &&
                           texts.cleaned.text.size() == texts.page.text.size();
    if (!job->cleaned_is_page) job->cleaned = texts.cleaned.text;
    job->page_id = texts.page.identity;
    job->segment_2_id = texts.segment_2.identity;
    job->cleaned_id = texts.cleaned.identity;
    // No limit of its own: the budgets of the searches bound the reading.
    EventWait wait(std::chrono::hours(1));
    wait.finish_when([&job] { return job->done.load(); });
    std::thread worker;
    try {
        worker = std::thread([job, wake = wait.waker()] {
            job->run();
            job->done = true;
            wake();
        });
    } catch (const std::system_error&) {
        job->run();  // no thread to be had: read here
        job->done = true;
    }
    wait.run();
    if (worker.joinable()) worker.join();
    memo.keep_all(job->memo);
    return std::move(job->reading);
}

}  // namespace tumbrix
