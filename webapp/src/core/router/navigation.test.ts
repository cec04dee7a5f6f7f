import { get } from "svelte/store";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  createNavigation,
  HISTORY_LIMIT,
  readLocation,
  URL_CHANGE_EVENT,
  withVisited,
} from "./navigation";

describe("navigation", () => {
  const created: ReturnType<typeof createNavigation>[] = [];
  afterEach(() => {
    for (const navigation of created.splice(0)) navigation.destroy();
    window.history.replaceState(null, "", "/");
  });
  const fresh = () => {
    const navigation = createNavigation();
    created.push(navigation);
    return navigation;
  };

  it.each([
    [{ hash: "#/customers", pathname: "/", search: "" }, "/customers", ""],
    [
      { hash: "#/signin?verified=1", pathname: "/", search: "?locale=en" },
      "/signin",
      "locale=en&verified=1",
    ],
    [{ hash: "", pathname: "/index.html", search: "" }, "/index.html", ""],
    [{ hash: "#", pathname: "/", search: "" }, "/", ""],
  ])("reads %j as %s", (address, path, query) => {
    const location = readLocation(address);
    expect(location.path).toBe(path);
    expect(location.query.toString()).toBe(query);
  });

  it("keeps at most 50 paths, without repeating the last", () => {
    let history: string[] = [];
    for (let i = 0; i < 60; i++) history = withVisited(history, `/p${i}`);
    history = withVisited(history, "/p59");
    expect(history).toHaveLength(HISTORY_LIMIT);
    expect(history[0]).toBe("/p10");
    expect(history.at(-1)).toBe("/p59");
  });

  it("pushes entries with the urlchange event and goes back through the history", () => {
    const navigation = fresh();
    const changes = vi.fn();
    window.addEventListener(URL_CHANGE_EVENT, changes);

    navigation.navigate("/customers");
    navigation.navigate("/invoices");
    expect(window.location.hash).toBe("#/invoices");
    expect(changes).toHaveBeenCalledTimes(2);

    navigation.goBack();
    expect(get(navigation.location).path).toBe("/customers");
    expect(get(navigation.navigation).history.at(-1)).toBe("/customers");
    window.removeEventListener(URL_CHANGE_EVENT, changes);
  });

  it("goes home when there is nothing to go back to", () => {
    const navigation = fresh();
    navigation.goBack();
    expect(get(navigation.location).path).toBe("/");
  });

  it("reloads the same path when navigating to it in place", () => {
    const navigation = fresh();
    navigation.navigate("/customers");
    const before = get(navigation.location).visit;
    navigation.navigate("/customers", { replace: true });
    expect(get(navigation.location).visit).toBeGreaterThan(before);
  });

  it("follows contextual actions until the screen resets them", () => {
    const navigation = fresh();
    navigation.setContextual([{ id: "edit", tooltip: "Edit", onClick: () => {} }]);
    expect(get(navigation.navigation)).toMatchObject({
      mode: "contextual",
      actions: [{ id: "edit" }],
    });
    navigation.reset();
    expect(get(navigation.navigation)).toMatchObject({ mode: "default", actions: [] });
  });
});
