-- wrk script: sends the request given on the command line with the bearer token
-- of BOLTWISE_BENCH_TOKEN and prints "median p95 requests non-2xx" (milliseconds).
wrk.headers["Authorization"] = "Bearer " .. os.getenv("BOLTWISE_BENCH_TOKEN")

done = function(summary, latency, requests)
    local failed = summary.errors.status + summary.errors.connect + summary.errors.read +
        summary.errors.write + summary.errors.timeout
    io.write(string.format("%.2f %.2f %d %d\n", latency:percentile(50) / 1000,
        latency:percentile(95) / 1000, summary.requests, failed))
end
