#pragma once
// What the side-by-side benchmarks share: the bare libcurl client they measure
// Tumbrix against, and the turns the measured kinds of work take.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct Collected {
    CURL* easy;
    bool presized;
    std::string body;
};

inline size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* collected = static_cast<Collected*>(user);
    if (collected->presized && collected->body.empty()) {
        curl_off_t announced = -1;
        curl_easy_getinfo(collected->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0) collected->body.reserve(static_cast<size_t>(announced));
    }
    collected->body.append(data, size * count);
    return size * count;
}

// The bare exchange, as plain libcurl code writes it: one easy handle, the
// body appended to a string. With `presized`, the string is sized up front from
// the announced length, as Tumbrix's own layer does.
inline std::string bare_curl_fetch(const std::string& url, bool presized = false) {
    CURL* easy = curl_easy_init();
    Collected collected{easy, presized, {}};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &collected);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return std::move(collected.body);
}

// Runs `kinds` kinds of work in turns: each iteration of `state` runs every
// kind for a block of `block` runs, in an order that rotates from one
// iteration to the next, so a load that comes and goes on the machine falls on
// each alike while each block still runs in the steady state of its kind.
// `run(kind)` does one run. Gives each kind's median seconds.
template <typename Run>
std::vector<double> median_seconds_in_turns(benchmark::State& state, int kinds, int block,
                                            Run run) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> seconds(static_cast<size_t>(kinds));
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < kinds; ++i) {
            const int kind = (round + i) % kinds;
            for (int n = 0; n < block; ++n) {
                const auto start = Clock::now();
                run(kind);
                seconds[static_cast<size_t>(kind)].push_back(
                    std::chrono::duration<double>(Clock::now() - start).count());
            }
        }
        ++round;
    }
    std::vector<double> medians;
    for (std::vector<double>& v : seconds) {
        if (v.empty()) {
            medians.push_back(0);
            continue;
        }
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    return medians;
}

}  // namespace bench
