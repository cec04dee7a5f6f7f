import { get } from "svelte/store";
import { afterEach, describe, expect, it } from "vitest";
import { location, navigate } from "../router/navigation";
import { refreshCurrentScreen, refreshWhenComingBack } from "./refresh-on-return";

const visible = (state: "visible" | "hidden") => {
  Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
};

describe("refresh when coming back", () => {
  afterEach(() => navigate("/"));

  it("opens the current path anew, in place of its history entry", async () => {
    navigate("/customers");
    const before = get(location);
    const entries = window.history.length;

    await refreshCurrentScreen();

    expect(get(location).path).toBe("/customers");
    expect(get(location).visit).toBeGreaterThan(before.visit);
    expect(window.history.length).toBe(entries);
  });

  it("leaves print pages alone", async () => {
    navigate("/worksheets/print");
    const before = get(location).visit;
    await refreshCurrentScreen();
    expect(get(location).visit).toBe(before);
  });

  it("reacts to the page becoming visible, not hidden", async () => {
    navigate("/invoices");
    const stop = refreshWhenComingBack();
    const before = get(location).visit;

    visible("hidden");
    await Promise.resolve();
    expect(get(location).visit).toBe(before);
    visible("visible");
    await Promise.resolve();
    expect(get(location).visit).toBeGreaterThan(before);
    stop();
  });
});
