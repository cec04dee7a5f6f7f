import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSessionExpiryHandler } from "./session-expiry";

describe("session expiry", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function handler(path: string, signOut: () => Promise<void> = async () => {}) {
    const replaceLocation = vi.fn();
    const signOutSpy = vi.fn(signOut);
    const expire = createSessionExpiryHandler({
      signOut: signOutSpy,
      currentPath: () => path,
      replaceLocation,
    });
    return { expire, signOut: signOutSpy, replaceLocation };
  }

  it("signs out once, one second after the last of several expiries", async () => {
    const { expire, signOut } = handler("/#/customers");

    expire();
    await vi.advanceTimersByTimeAsync(600);
    expire();
    expire();
    await vi.advanceTimersByTimeAsync(999);
    expect(signOut).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(signOut).toHaveBeenCalledTimes(1);
  });

  it("leaves a visitor of the public invoice view alone", async () => {
    const { expire, signOut } = handler("/#/invoices/3f2b8c1e-1111-4222-8333-444455556666/view");
    expire();
    await vi.advanceTimersByTimeAsync(5000);
    expect(signOut).not.toHaveBeenCalled();
  });

  it("opens the sign-in screen when signing out fails", async () => {
    const { expire, replaceLocation } = handler("/#/", async () => {
      throw new Error("boom");
    });
    expire();
    await vi.advanceTimersByTimeAsync(1000);
    expect(replaceLocation).toHaveBeenCalledWith("/#/signin");
  });
});
