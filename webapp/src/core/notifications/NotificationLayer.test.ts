import { flushSync, mount, unmount } from "svelte";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import NotificationLayer from "./NotificationLayer.svelte";
import { createNotificationStore, type NotificationStore } from "./notifications";

describe("notification layer", () => {
  let target: HTMLElement;
  let layer: ReturnType<typeof mount>;
  let store: NotificationStore;

  beforeEach(() => {
    vi.useFakeTimers();
    store = createNotificationStore();
    target = document.body.appendChild(document.createElement("div"));
    layer = mount(NotificationLayer, { target, props: { store } });
  });

  afterEach(() => {
    unmount(layer);
    target.remove();
    vi.useRealTimers();
  });

  const alerts = () => [...target.querySelectorAll<HTMLElement>('[role="alert"]')];
  const texts = () => alerts().map((alert) => alert.querySelector(".message")?.textContent);

  it("draws each part of a notification", () => {
    const onClick = vi.fn();
    store.toast({
      type: "error",
      title: "Title",
      message: "Message",
      footer: "Code: abc",
      duration: 0,
      action: { label: "Copy code", onClick },
    });
    flushSync();

    const [alert] = alerts();
    expect(alert?.dataset["type"]).toBe("error");
    expect(alert?.querySelector(".title")?.textContent).toBe("Title");
    expect(alert?.querySelector(".footer")?.textContent).toBe("Code: abc");
    expect(alert?.querySelector("[data-testid=countdown]")).toBeNull();
    alert?.querySelector<HTMLButtonElement>(".action")?.click();
    expect(onClick).toHaveBeenCalledOnce();
  });

  it("draws a spinner for loading and no close button when not closable", () => {
    store.toast({ type: "loading", message: "Saving", closable: false });
    flushSync();
    const [alert] = alerts();
    expect(alert?.querySelector(".spinner")).not.toBeNull();
    expect(alert?.querySelector(".close")).toBeNull();
    expect(alert?.querySelector("[data-testid=countdown]")).not.toBeNull();
  });

  it("closes a notification with its close button", () => {
    store.toast({ message: "Bye", duration: 0 });
    flushSync();
    alerts()[0]?.querySelector<HTMLButtonElement>(".close")?.click();
    flushSync();
    vi.advanceTimersByTime(200);
    flushSync();
    expect(texts()).toEqual([]);
  });

  it("shows three at most and the fourth once one has left", () => {
    for (const message of ["1", "2", "3", "4"]) store.toast({ message, duration: 0 });
    flushSync();
    expect(texts()).toEqual(["3", "2", "1"]);

    alerts()[2]?.querySelector<HTMLButtonElement>(".close")?.click();
    flushSync();
    vi.advanceTimersByTime(200);
    flushSync();
    expect(texts()).toEqual(["4", "3", "2"]);
  });

  it("pauses the countdown and its bar while the pointer is over it", () => {
    store.toast({ message: "Hover", duration: 3000 });
    flushSync();
    const [alert] = alerts();
    const bar = () => alert?.querySelector("[data-testid=countdown]");
    expect(bar()?.getAttribute("style")).toContain("animation-duration: 3000ms");

    vi.advanceTimersByTime(1000);
    alert?.dispatchEvent(new PointerEvent("pointerenter"));
    flushSync();
    expect(bar()?.classList.contains("paused")).toBe(true);
    vi.advanceTimersByTime(5000);
    expect(texts()).toEqual(["Hover"]);

    alert?.dispatchEvent(new PointerEvent("pointerleave"));
    flushSync();
    expect(bar()?.classList.contains("paused")).toBe(false);
    vi.advanceTimersByTime(2000);
    flushSync();
    vi.advanceTimersByTime(200);
    flushSync();
    expect(texts()).toEqual([]);
  });
});
