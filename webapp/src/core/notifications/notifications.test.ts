import { get } from "svelte/store";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createNotificationStore } from "./notifications";

describe("notification store", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function ids(
    store: ReturnType<typeof createNotificationStore>,
    which: "notifications" | "visible" = "notifications",
  ) {
    return get(store[which]).map((item) => item.message);
  }

  it("keeps notifications newest first with their defaults", () => {
    const store = createNotificationStore();
    const first = store.toast({ message: "one" });
    store.toast({ message: "two", type: "fancy", closable: false, duration: 0, title: "T" });

    expect(first).toMatch(/^[0-9a-z]{2,26}$/);
    const [newest, oldest] = get(store.notifications);
    expect(newest).toMatchObject({
      message: "two",
      type: "info",
      closable: false,
      duration: 0,
      title: "T",
    });
    expect(oldest).toMatchObject({
      id: first,
      message: "one",
      type: "info",
      closable: true,
      duration: 3000,
    });
    expect(oldest?.title).toBeUndefined();
  });

  it("removes a timed notification after its duration and keeps one without", () => {
    const store = createNotificationStore();
    store.toast({ message: "timed", duration: 1500 });
    store.toast({ message: "sticky", duration: 0 });

    vi.advanceTimersByTime(1499);
    expect(ids(store)).toEqual(["sticky", "timed"]);
    vi.advanceTimersByTime(1);
    expect(ids(store)).toEqual(["sticky"]);
    vi.advanceTimersByTime(60_000);
    expect(ids(store)).toEqual(["sticky"]);
  });

  it("pauses while hovered and resumes with the time that was left", () => {
    const store = createNotificationStore();
    const id = store.toast({ message: "hover me", duration: 3000 });

    vi.advanceTimersByTime(1000);
    store.pauseToast(id);
    vi.advanceTimersByTime(10_000);
    expect(ids(store)).toEqual(["hover me"]);

    store.resumeToast(id);
    vi.advanceTimersByTime(1999);
    expect(ids(store)).toEqual(["hover me"]);
    vi.advanceTimersByTime(1);
    expect(ids(store)).toEqual([]);
  });

  it("does not give back time on a second hover", () => {
    const store = createNotificationStore();
    const id = store.toast({ message: "twice", duration: 3000 });

    vi.advanceTimersByTime(1000);
    store.pauseToast(id);
    store.resumeToast(id); // 2000 left
    vi.advanceTimersByTime(1500);
    store.pauseToast(id); // 500 left
    store.resumeToast(id);
    vi.advanceTimersByTime(500);
    expect(ids(store)).toEqual([]);
  });

  it("never pauses one without duration, and removal cancels the timer", () => {
    const store = createNotificationStore();
    const sticky = store.toast({ message: "sticky", duration: 0 });
    store.pauseToast(sticky);
    store.resumeToast(sticky);
    vi.advanceTimersByTime(10_000);
    expect(ids(store)).toEqual(["sticky"]);

    const timed = store.toast({ message: "timed" });
    store.removeToast(timed);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("shows three at most; a fourth waits until one leaves", () => {
    const store = createNotificationStore();
    const first = store.toast({ message: "1", duration: 0 });
    store.toast({ message: "2", duration: 0 });
    store.toast({ message: "3", duration: 0 });
    store.toast({ message: "4", duration: 0 });

    expect(ids(store, "visible")).toEqual(["3", "2", "1"]);
    store.removeToast(first);
    expect(ids(store, "visible")).toEqual(["4", "3", "2"]);
  });
});
