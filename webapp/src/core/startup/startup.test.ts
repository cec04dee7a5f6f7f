import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startApplication, STARTUP_FAILURE, type StartupSteps } from "./startup";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function steps(
  overrides: Partial<StartupSteps> = {},
  query = "",
): StartupSteps & { calls: string[] } {
  const calls: string[] = [];
  const step =
    (name: string) =>
    async (...args: unknown[]) => {
      calls.push(args.length ? `${name}(${args.join(",")})` : name);
    };
  return {
    calls,
    query: new URLSearchParams(query),
    registerOfflineWorker: () => calls.push("registerOfflineWorker"),
    createClient: step("createClient"),
    signInFromLink: step("signInFromLink"),
    signOut: step("signOut"),
    applyLocale: step("applyLocale"),
    startAnalytics: step("startAnalytics"),
    runRouteGuard: async () => (calls.push("runRouteGuard"), true),
    report: (error) => calls.push(`report(${String(error)})`),
    now: () => Date.now(),
    wait: (ms) => new Promise((done) => setTimeout(done, ms)),
    ...overrides,
  };
}

/** Starts the application and tells after how many milliseconds it was ready. */
async function readyAfter(plan: StartupSteps): Promise<number> {
  const started = Date.now();
  let readyAt: number | undefined;
  void startApplication(plan).then(() => (readyAt = Date.now() - started));
  await vi.runAllTimersAsync();
  return readyAt ?? Number.NaN;
}

const slowGuard = (ms: number) => () =>
  new Promise<boolean>((done) => setTimeout(() => done(true), ms));

describe("start-up", () => {
  it("runs its steps in order, with the link's token and the language parameter", async () => {
    const plan = steps({}, "token=abc&locale=en");
    await readyAfter(plan);
    expect(plan.calls).toEqual([
      "registerOfflineWorker",
      "createClient",
      "signInFromLink(abc)",
      "applyLocale(en)",
      "startAnalytics",
      "runRouteGuard",
    ]);
  });

  it.each([
    [100, 300],
    [500, 500],
  ])("a %d ms start keeps the loading screen for %d ms", async (work, shown) => {
    expect(await readyAfter(steps({ runRouteGuard: slowGuard(work) }))).toBe(shown);
  });

  it("signs out when the link's token cannot be used, and goes on", async () => {
    const plan = steps({ signInFromLink: () => Promise.reject(new Error("storage")) }, "token=x");
    expect(await readyAfter(plan)).toBe(300);
    expect(plan.calls).toContain("signOut");
  });

  it("fails with the start-up message and reports the cause", async () => {
    const plan = steps({ createClient: () => Promise.reject(new Error("boom")) });
    await expect(startApplication(plan)).resolves.toEqual({
      ready: false,
      message: STARTUP_FAILURE,
    });
    expect(plan.calls).toContain("report(Error: boom)");
    expect(plan.calls).not.toContain("runRouteGuard");
  });
});
