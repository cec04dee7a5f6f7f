import { describe, expect, it, vi } from "vitest";
import { installGlobalHandlers } from "./global-handlers";

/** A window of our own, so that the page's real `fetch` stays untouched for other tests. */
function fakeWindow(answer: () => Promise<Response>) {
  const target = new EventTarget() as EventTarget & { fetch: typeof fetch };
  target.fetch = vi.fn(answer);
  return target as unknown as Window;
}

describe("global error handlers", () => {
  it("passes uncaught errors and unhandled rejections to the recovery routine", () => {
    const recover = vi.fn();
    const win = fakeWindow(async () => new Response("{}"));
    installGlobalHandlers(recover, win);

    const failure = new Error("chunk failed");
    win.dispatchEvent(Object.assign(new Event("error"), { error: failure }));
    win.dispatchEvent(Object.assign(new Event("unhandledrejection"), { reason: "rejected" }));

    expect(recover.mock.calls).toEqual([[failure], ["rejected"]]);
  });

  it("passes a fetch that throws on, after telling the recovery routine", async () => {
    const recover = vi.fn();
    const offline = new TypeError("Failed to fetch");
    const win = fakeWindow(() => Promise.reject(offline));
    installGlobalHandlers(recover, win);

    await expect(win.fetch("/x")).rejects.toBe(offline);
    expect(recover).toHaveBeenCalledWith(offline);
  });

  it("tells the recovery routine about an answer with status 0", async () => {
    const recover = vi.fn();
    const win = fakeWindow(async () => Response.error());
    installGlobalHandlers(recover, win);

    const response = await win.fetch("/x");
    expect(recover).toHaveBeenCalledWith(response);
  });

  it("leaves ordinary answers alone, even failing ones", async () => {
    const recover = vi.fn();
    const win = fakeWindow(async () => new Response("{}", { status: 500 }));
    installGlobalHandlers(recover, win);

    expect((await win.fetch("/x")).status).toBe(500);
    expect(recover).not.toHaveBeenCalled();
  });
});
