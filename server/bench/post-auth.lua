-- wrk script: signs in as the demo user on every request.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.body = string.format('{"username":"demo","password":"%s"}', os.getenv("BOLTWISE_BENCH_PASSWORD"))
